list(APPEND VORLANE_SOURCES
  src/device/out_file.cc
  src/device/hex_string.cc
  src/device/output_device.cc
  src/device/output_clash.cc
  src/device/device_target.cc
  src/device/failure_handlers.cc
  src/device/pdf_output.cc
  src/device/device_side_sink.cc
  src/host/serial_port.cc
  src/host/command_sink.cc
  src/host/console_sink.cc
  src/host/paper_config.cc)
list(APPEND VORLANE_TESTS
  src/device/out_file_test.cc
  src/device/hex_string_test.cc
  src/device/output_device_test.cc
  src/device/output_clash_test.cc
  src/device/device_target_test.cc
  src/device/failure_handlers_test.cc
  src/device/device_side_sink_test.cc
  src/host/serial_port_test.cc
  src/host/command_sink_test.cc
  src/host/console_sink_test.cc
  src/host/paper_config_test.cc
  src/host/posix_host_test.cc)
