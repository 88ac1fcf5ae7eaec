#pragma once
// The user's base folders as the XDG base directory rules give them.

#include <string>

namespace ostavel {

// $HOME, else the password database's entry, else "/".
std::string home_folder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string xdg_config_home();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string xdg_data_home();

}  // namespace ostavel
