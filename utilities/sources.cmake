# Everything of Utilities is one static library; main.cpp only starts it.
add_library(utilities_lib STATIC
  errors/show_error.cpp
  settings/settings_wrappers.cpp
  settings/path_helpers.cpp
  settings/form_center.cpp
)
target_link_libraries(utilities_lib PUBLIC platform_runtime platform_ui platform_settings
  Qt6::Widgets)
