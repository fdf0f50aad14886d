#pragma once

#include <string>

namespace engine::sqlite {
class Connection;
}

namespace engine::savefile {

// What a file holds, as far as the save store is concerned.
enum class Verdict {
  Ours,     // this game's marker, layout version and tables
  Fresh,    // an empty SQLite file: nothing to lose
  Newer,    // this game's marker with a layout version it does not know yet
  Foreign,  // some other SQLite database
  Damaged,  // damaged, or this game's marker on tables it cannot use
};

struct Inspection {
  Verdict verdict;
  std::string detail;  // why, for anything but Ours and Fresh
};

// Reads the marker, the layout version, the integrity and the tables. Throws sqlite::Error
// where SQLite itself reports damage.
Inspection inspect(sqlite::Connection& connection);

// Creates the tables that are missing (and marks a fresh file as ours).
void createSchema(sqlite::Connection& connection, bool stampMarker);

// Copies a whole database with SQLite's online backup: a consistent snapshot even of a file
// in WAL mode. Throws sqlite::Error.
void copyDatabase(sqlite::Connection& from, sqlite::Connection& to);

}  // namespace engine::savefile
