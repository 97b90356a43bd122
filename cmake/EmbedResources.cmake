# Turns the add-on's resource text into a C++ source for one build.
# -DINPUT=... -DOUTPUT=... -DHOST_VERSION=NN
# A script run with -P starts under every old policy; under the old CMP0053 the
# quoted "@HOST_VERSION@" below would itself expand to the version, and the
# replacement would change nothing.
cmake_minimum_required(VERSION 3.20)
file(READ "${INPUT}" text)
string(REPLACE "@HOST_VERSION@" "${HOST_VERSION}" text "${text}")
file(WRITE "${OUTPUT}.tmp" "// Generated from Resources/; do not edit.\nextern const char* const kAddonResourceText;\nconst char* const kAddonResourceText = R\"TOLVANE_RES(${text})TOLVANE_RES\";\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
