# Turns the add-on's resource text into a C++ source for one build.
# -DINPUT=... -DOUTPUT=... -DHOST_VERSION=NN
file(READ "${INPUT}" text)
string(REPLACE "@HOST_VERSION@" "${HOST_VERSION}" text "${text}")
file(WRITE "${OUTPUT}.tmp" "// Generated from Resources/; do not edit.\nextern const char* const kAddonResourceText;\nconst char* const kAddonResourceText = R\"TOLVANE_RES(${text})TOLVANE_RES\";\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
