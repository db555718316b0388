# Install script: the systemd units, naming the program and the web pages where this installation
# puts them (the units in server/deploy name them under /usr/local).
string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
foreach(name IN LISTS VORLO_UNITS)
    file(READ "${VORLO_UNIT_SOURCE_DIR}/${name}" unit)
    if(NOT unit MATCHES "/usr/local/bin/vorlo-server")
        message(FATAL_ERROR "${VORLO_UNIT_SOURCE_DIR}/${name} no longer starts /usr/local/bin/vorlo-server")
    endif()
    string(REPLACE "/usr/local/" "${prefix}/" unit "${unit}")
    file(WRITE "${VORLO_UNIT_OUTPUT_DIR}/${name}" "${unit}")
endforeach()
