set(web_system_include ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${web_system_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${web_system_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_system_include}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(web_nlohmann_json INTERFACE)
target_include_directories(web_nlohmann_json SYSTEM INTERFACE ${web_system_include})
add_library(nlohmann_json::nlohmann_json ALIAS web_nlohmann_json)

set(STB_INCLUDE_DIR ${web_system_include}/stb)
add_library(web_stb STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/stb_implementation.c)
target_include_directories(web_stb SYSTEM PUBLIC ${STB_INCLUDE_DIR})
set(STB_LIBRARY web_stb)

# Nothing in the game catches an exception (bad JSON comes back as a value, engine/json_parse.h),
# so the page carries no unwinding: a throw would end the game as an uncaught one does anyway.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)
# No RTTI either: components are looked up by type keys (engine/component.h), and std::function
# then carries no type names. Whole-program optimisation folds what the layers' libraries share.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti> -flto)
add_link_options(-fno-rtti -flto)
# Block copies and fills as single instructions (memory.copy, memory.fill) instead of calls to
# libc's loops: the first frame copies and clears full-screen buffers. Every current browser has
# them (Chrome 75, Firefox 79, Safari 15 and later).
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
# libc++'s leaner std::function (a plain table per target type instead of a vtable class;
# about 2 KB off the page). It changes std::function's layout, so every file of the page must
# be built with it: set here, before any target, never per target.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
