#pragma once

#include <QString>

namespace talvo {

class AppDatabase;
class ErrorChannel;

// The three seeding steps. A file that cannot be opened is told by the first
// screen, so that failure only reaches the console; any other failure (a
// read-only or full disk) is told through `errors`. Returns whether every
// step ran.
bool seedDefaults(AppDatabase &db, ErrorChannel &errors);

// A file's size as the screens tell it, in decimal units: "820 Ko",
// "3,4 Mo", "1,2 Go".
QString fileSizeText(qint64 bytes);

} // namespace talvo
