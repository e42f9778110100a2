set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
# A sanitizer's instrumentation draws false warnings from GCC, so the release build is the judge.
if(JUVOR_WERROR AND NOT JUVOR_SANITIZE)
    add_compile_options(-Werror)
endif()

# A multiplication and an addition are never fused, so that our own arithmetic gives the same bits on every processor.
# That makes the results independent of the processor only as far as the mathematical library is: glibc's libm chooses
# at run time between code paths for exp, log, pow, sin and cos: with fused multiply-adds where the processor has FMA
# and AVX2, others (FMA4, AVX, SSE2) elsewhere. So one binary with one libm gives the same bits on all processors that
# take the same paths, such as all with FMA and AVX2; between paths the last digits may differ
# (GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA changes 131 of the 6245 lines of the sand trap's result).
# Nothing reads errno after a mathematical function: the floating-point flags report the faults.
add_compile_options(-ffp-contract=off -fno-math-errno)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-ffp-exception-behavior=maytrap)
endif()

if(JUVOR_SANITIZE)
    add_compile_options(-fsanitize=${JUVOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${JUVOR_SANITIZE})
endif()
