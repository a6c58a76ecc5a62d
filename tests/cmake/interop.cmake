# The save-file interop program: the reference binary serializer (Mono) on the same record
# classes as the game. Built when mcs and mono are found; the interop tests skip without it.
find_program(PALOMIR_MCS mcs)
find_program(PALOMIR_MONO mono)
if(PALOMIR_MCS AND PALOMIR_MONO)
  set(interop_src ${CMAKE_CURRENT_SOURCE_DIR}/interop)
  set(interop_dir ${CMAKE_CURRENT_BINARY_DIR}/interop)
  set(interop_exe ${interop_dir}/PersistenceInterop.exe)
  add_custom_command(
    OUTPUT ${interop_exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${interop_dir}
    COMMAND ${PALOMIR_MCS} -nologo -target:library -out:${interop_dir}/vantry.commons.store.dll ${interop_src}/StoreRecords.cs
    COMMAND ${PALOMIR_MCS} -nologo -target:library -out:${interop_dir}/Assembly-CSharp.dll ${interop_src}/GameRecords.cs
    COMMAND ${PALOMIR_MCS} -nologo -out:${interop_exe} -r:${interop_dir}/vantry.commons.store.dll
            -r:${interop_dir}/Assembly-CSharp.dll ${interop_src}/PersistenceInterop.cs
    DEPENDS ${interop_src}/StoreRecords.cs ${interop_src}/GameRecords.cs ${interop_src}/PersistenceInterop.cs
    COMMENT "Building the save-file interop program")
  add_custom_target(persistence_interop ALL DEPENDS ${interop_exe})
  add_dependencies(palomir_tests persistence_interop)
  target_compile_definitions(palomir_tests PRIVATE PALOMIR_INTEROP_EXE="${interop_exe}" PALOMIR_MONO="${PALOMIR_MONO}")
endif()
