# Initial cache of the fuzz build: cmake -C Fuzz/FuzzBuild.cmake -S . -B build-fuzz
# Every target gets the coverage instrumentation and the sanitizers; the fuzz
# targets alone link libFuzzer's main. The check of calls through function pointers
# is left out, as gcc's sanitizer build has none: the one host function table
# serves every version, whose attribute index is a plain number up to host 26 and a
# class of the same layout and calling convention from 27 on.
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(TOLVANE_FUZZ ON CACHE BOOL "")
set(tolvane_fuzz_flags "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS "${tolvane_fuzz_flags}" CACHE STRING "")
set(CMAKE_CXX_FLAGS "${tolvane_fuzz_flags}" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_SHARED_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_MODULE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
