#pragma once
// `rubble-server admin --db FILE COMMAND`: what an administrator does to the community, on the same database
// a running server uses (a change shows on its next list).
//   reports      the reported and hidden levels: id TAB name TAB author TAB reports TAB shown|hidden
//   hide ID      hides a level from lists and downloads
//   unhide ID    shows it again, its reports forgotten
//   ban USER     bans the account of that name and hides its levels
#include <ostream>
#include <string>
#include <vector>

namespace rubble::server {

// `args` are those after "admin". Returns the exit status: 0 done, 1 no such level or account (or the
// database failed), 2 a command line it cannot follow (with the usage on `err`).
int runAdminCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rubble::server
