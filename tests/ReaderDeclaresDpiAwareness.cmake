# Fails when FILE, a Windows reader as built, does not carry the manifest that
# declares it DPI-aware: Windows would then stretch its windows blurred.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${FILE}" aware LIMIT_COUNT 1 REGEX "<dpiAware[^>]*>true</dpiAware>")
if(NOT aware)
  message(FATAL_ERROR "${FILE} declares no DPI awareness in its manifest")
endif()
