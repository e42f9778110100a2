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

# Results must not depend on the processor, so a multiplication and an addition are never fused.
# Nothing reads errno after a mathematical function: the floating-point flags report the faults.
add_compile_options(-ffp-contract=off -fno-math-errno)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-ffp-exception-behavior=maytrap)
endif()

if(JUVOR_SANITIZE)
    add_compile_options(-fsanitize=${JUVOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${JUVOR_SANITIZE})
endif()
