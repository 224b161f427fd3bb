# Puts a shipped file (SRC) beside the program (DST) unless one is already there: a database
# that holds a house's data, or a manual the house has edited, is never replaced. WHAT names
# the file in the build's output.
if(NOT EXISTS "${DST}")
  get_filename_component(dir "${DST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}" "${DST}")
  message(STATUS "Placed a new ${WHAT} at ${DST}")
endif()
