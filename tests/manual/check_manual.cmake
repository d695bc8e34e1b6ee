# Reads a built manual back: the text must come out as written (so every glyph is in the PDF with
# its character), and the fonts it names must be embedded.
#   cmake -DPDFTOTEXT=<pdftotext> -DPDFFONTS=<pdffonts> -DPDF=<file> -DFONT=<font name>
#         -DEXPECT=<phrase>;<phrase>... -P check_manual.cmake
execute_process(COMMAND ${PDFTOTEXT} -enc UTF-8 ${PDF} - OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pdftotext cannot read ${PDF}")
endif()
foreach(phrase IN LISTS EXPECT)
  string(FIND "${text}" "${phrase}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PDF} does not contain \"${phrase}\"")
  endif()
endforeach()

execute_process(COMMAND ${PDFFONTS} ${PDF} OUTPUT_VARIABLE fonts RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pdffonts cannot read ${PDF}")
endif()
string(FIND "${fonts}" "${FONT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PDF} does not use the font ${FONT}:\n${fonts}")
endif()
# Columns: name, type (two words), encoding, emb, sub, uni, object, generation.
string(REGEX MATCHALL "\n[^\n-][^\n]*" rows "${fonts}")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "Identity-H +yes ")
    message(FATAL_ERROR "${PDF} has a font that is not embedded:${row}")
  endif()
endforeach()
