# Brings .ts files in step with the sources, keeping every translation they already hold.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DTS_DIR=<folder of the .ts files>
#         [-DCOPY_FROM=<folder>] -P lupdate.cmake
# Each <folder>_zh_CN.ts takes the texts of the source folder of that name; the main window's form
# and its output page belong to app, every other form to dialogs. With COPY_FROM the .ts files are
# first copied from there into TS_DIR, so a check can update copies and leave the committed files
# alone.
if(COPY_FROM)
  file(REMOVE_RECURSE ${TS_DIR})
  file(GLOB originals ${COPY_FROM}/*_zh_CN.ts)
  file(COPY ${originals} DESTINATION ${TS_DIR})
endif()

file(GLOB ts_files ${TS_DIR}/*_zh_CN.ts)
if(NOT ts_files)
  message(FATAL_ERROR "no .ts files in ${TS_DIR}")
endif()
foreach(ts ${ts_files})
  get_filename_component(name ${ts} NAME)
  string(REPLACE "_zh_CN.ts" "" folder ${name})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    message(FATAL_ERROR "${name} names no source folder")
  endif()
  set(inputs ${SOURCE_DIR}/${folder})
  file(GLOB forms ${SOURCE_DIR}/forms/*.ui)
  if(folder STREQUAL "app")
    list(FILTER forms INCLUDE REGEX "/(mainwindow|output_page)\\.ui$")
    list(APPEND inputs ${forms})
  elseif(folder STREQUAL "dialogs")
    list(FILTER forms EXCLUDE REGEX "/(mainwindow|output_page)\\.ui$")
    list(APPEND inputs ${forms})
  endif()
  execute_process(COMMAND ${LUPDATE} -silent -locations none -no-ui-lines ${inputs} -ts ${ts}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}")
  endif()
endforeach()
