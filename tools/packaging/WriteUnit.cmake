# Install script: the systemd unit, naming the program and the web pages where this installation
# puts them (the unit in server/deploy names them under /usr/local).
file(READ "${VORLO_UNIT_SOURCE}" unit)
if(NOT unit MATCHES "/usr/local/bin/vorlo-server")
    message(FATAL_ERROR "${VORLO_UNIT_SOURCE} no longer starts /usr/local/bin/vorlo-server")
endif()
string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
string(REPLACE "/usr/local/" "${prefix}/" unit "${unit}")
file(WRITE "${VORLO_UNIT_OUTPUT}" "${unit}")
