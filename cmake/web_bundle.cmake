# The browser build: unbroken.js and unbroken.wasm, which tools/web/bundle.py puts together
# with the page, the fonts, the icons and the service worker.
add_executable(unbroken_browser ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp
  ${CMAKE_SOURCE_DIR}/src/app/web/strtod.cpp)
set_target_properties(unbroken_browser PROPERTIES OUTPUT_NAME unbroken SUFFIX .js)
target_link_libraries(unbroken_browser PRIVATE unbroken_app unbroken_web)
set(browser_library ${CMAKE_SOURCE_DIR}/src/platform/web/browser_library.js)
set_property(TARGET unbroken_browser APPEND PROPERTY LINK_DEPENDS ${browser_library})
target_link_options(unbroken_browser PRIVATE
  --js-library=${browser_library}
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # The small allocator: the frame bench shows no cost, and the page is 3 KB lighter.
  -sMALLOC=emmalloc
  # Only what web/boot.js hands the runtime, and the browser's own text decoder.
  -sINCOMING_MODULE_JS_API=arguments,canvas,preRun
  -sTEXTDECODER=2
  -sEXIT_RUNTIME=0
  # Our correctly rounded strtod in place of musl's (app/web/strtod.cpp).
  -Wl,--wrap=strtod
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString)

# The frame is drawn by our own rasteriser on the main thread: it is built for speed, the rest
# of the game for size. emcc adds -fno-inline-functions to every compile of an -Oz build, which
# a later -O3 does not undo: only functions marked inline are inlined (see render/raster.cpp).
# -finline-functions on raster.cpp made the first frame about 60 ms sooner still, for 3.3 KB.
target_compile_options(unbroken_render PRIVATE -O3)
