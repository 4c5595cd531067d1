# Skin files through the whole loader on the headless screen: XML reading, the name tables,
# every section and item element, language tables and their overrides.
kavox_fuzzer(fuzz_skin_xml
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_xml_fuzzer.cpp
    DEPS kavox_skin)
