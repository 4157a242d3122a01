list(APPEND VORLANE_SOURCES
  src/host/console.cc
  src/host/posix_host.cc
  src/host/fake_host.cc
  src/host/file_system.cc
  src/host/byte_source.cc
  src/host/spool.cc
  src/host/temporary_files.cc
  src/host/directory_lock.cc)
list(APPEND VORLANE_TESTS
  src/host/console_test.cc
  src/host/file_system_test.cc
  src/host/spool_test.cc
  src/host/temporary_files_test.cc
  src/host/directory_lock_test.cc)
