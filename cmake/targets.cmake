# The library juvor_<folder> from every source below the folder; further arguments are what it links to.
function(juvor_library folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(juvor_${folder} STATIC ${sources})
    target_include_directories(juvor_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(juvor_${folder} PUBLIC ${ARGN})
endfunction()
