# Runs the configure-time check of the maker's addresses on the values given with -D.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/../../editor/MakerAddresses.cmake)
ambrivox_check_maker_addresses()
