#pragma once

namespace talvo {

class AppDatabase;
class ErrorChannel;

// The three seeding steps. A file that cannot be opened is told by the first
// screen, so that failure only reaches the console; any other failure (a
// read-only or full disk) is told through `errors`. Returns whether every
// step ran.
bool seedDefaults(AppDatabase &db, ErrorChannel &errors);

} // namespace talvo
