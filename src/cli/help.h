#pragma once
// What ordvik-lex says about its commands: one line each in the list, the usage and the options
// of one command on request.

#include <span>
#include <string_view>

namespace ordvik::cli {

struct OptionHelp {
  std::string_view name;  ///< "--offset N", as the usage line writes it
  std::string_view what;
};

struct CommandHelp {
  std::string_view name;
  std::string_view summary;  ///< one line, for the list of commands
  std::string_view usage;    ///< the line a usage error prints after "Användning: ordvik-lex "
  std::span<const OptionHelp> options;
  std::string_view notes = {};  ///< lines after the options, each ending in a line break
};

/// Every command, in the order the list shows them.
std::span<const CommandHelp> Commands();

/// The help of one command; nullptr for a name that is no command.
const CommandHelp* FindCommand(std::string_view name);

/// The text of `ordvik-lex --help`: how to call it and one line per command.
std::string ProgramHelp();

/// The text of `ordvik-lex CMD --help`: the command's line, usage and options.
std::string CommandHelpText(const CommandHelp& command);

}  // namespace ordvik::cli
