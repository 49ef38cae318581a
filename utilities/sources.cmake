# Everything of Utilities is one static library; main.cpp only starts it.
add_library(utilities_lib STATIC
  errors/show_error.cpp
  settings/settings_wrappers.cpp
  settings/path_helpers.cpp
  settings/form_center.cpp
  settings/file_exists.cpp
  settings/file_location.cpp
  settings/frm_find_file.cpp
  settings/open_file_dialog.cpp
)
target_link_libraries(utilities_lib PUBLIC platform_runtime platform_files platform_ui
  platform_settings platform_comdlg Qt6::Widgets)
