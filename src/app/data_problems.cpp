/*
 * Turns the result of opening the data files into German lines for the user. DataProblemLines
 * pairs each file's layout with its opening by position and has LineFor word it, where an empty
 * text means there is nothing to tell. Those lines are composed in UTF-8 and converted to
 * Windows-1252 in one place, as they enter the list. UnreadEntriesLine stands apart: it words
 * records that could not be read and stays in UTF-8.
 */
#include "app/data_problems.h"

#include <unistd.h>

#include "almanac/almanac_file_layout.h"
#include "calendar/code_pages.h"
#include "settings/data_directory.h"

#include <filesystem>

namespace kalvora {
namespace {

enum class Kind { Almanac, User };

bool Writable(const std::string& directory) { return ::access(directory.c_str(), W_OK) == 0; }

std::string Dropped(int32_t count, const char* base) {
  if (count <= 0) return {};
  return " " + std::to_string(count) + (count == 1 ? " Datensatz war" : " Datensätze waren") + " unlesbar und fehlt" +
         (count == 1 ? "" : "en") + " nun; sie stehen in " + base + ".MSG.";
}

// One file's line, or "" when it opened without trouble.
std::string LineFor(const std::string& directory, const AlmanacFileLayout& layout, const FileOpening& o, Kind kind) {
  const std::string file = std::string(layout.base_name) + ".DAT (" + layout.display_name + "): ";
  // Almanac data can be installed again, while the user's own records can only come back from a
  // backup.
  const std::string reinstall = kind == Kind::Almanac ? "Bitte installieren Sie die Almanachdaten neu."
                                                      : "Bitte holen Sie die Datei aus einer Sicherung zurück.";
  if (o.status.ok()) {
    // Tested before the repair, so a read-only file that was also rebuilt tells only of the
    // missing write access.
    if (o.readOnly) {
      return file +
             "Das Datenverzeichnis ist schreibgeschützt: Tagebucheinträge können nicht gespeichert werden. "
             "Bitte geben Sie Schreibrechte auf " +
             directory + ".";
    }
    // An almanac file that had no index and lost no record was merely indexed for the first time,
    // which is no trouble: rebuilt with indexExisted false and dropped 0 gives no line, with
    // dropped 2 it gives one. A user file tells of each rebuild.
    const bool repaired = o.rebuilt && (o.indexExisted || kind == Kind::User || o.dropped > 0);
    if (!repaired) return {};
    return file + "Die Datei war beschädigt oder nicht richtig geschlossen; ihre Indizes wurden neu aufgebaut." +
           Dropped(o.dropped, layout.base_name);
  }
  const Status s = o.status;
  if (s.Is(store_code::kFileNotFound) || s.Is(store_code::kPathNotFound)) {
    return file + "Die Datei fehlt. " + reinstall;
  }
  if (s.Is(store_code::kShortWrite)) {
    return file +
           "Der Datenträger ist voll, die Indizes der Datei lassen sich nicht aufbauen. Bitte schaffen Sie "
           "Platz und starten Sie KalvoraW neu.";
  }
  // A refusal can have two causes here; whether the directory is writable decides which advice is
  // given.
  if (s.Is(store_code::kAccessDenied)) {
    if (!Writable(directory)) {
      return file +
             "Keine Schreibrechte im Datenverzeichnis, die Indizes der Datei lassen sich nicht aufbauen. "
             "Bitte geben Sie Schreibrechte auf " +
             directory + " oder wählen Sie mit KALVORA_DIR ein anderes.";
    }
    return file +
           "Die Datei wird von einem anderen Programm benutzt (einem zweiten KalvoraW?). Bitte beenden Sie "
           "es und starten Sie KalvoraW neu.";
  }
  if (s.Is(store_code::kDeviceNotReady)) {
    return file + "Der Datenträger meldet einen Fehler beim Lesen. Bitte prüfen Sie ihn.";
  }
  return file + "Die Datei ist beschädigt und ließ sich nicht reparieren (Fehler " + std::to_string(s.code()) + "). " +
         reinstall;
}

}  // namespace

std::vector<std::string> DataProblemLines(const std::string& directory, const AlmanacFiles* almanac,
                                          const UserFiles& user) {
  std::vector<std::string> lines;
  const auto add = [&lines](const std::string& utf8) {
    if (!utf8.empty()) lines.push_back(Utf8ToAnsi(utf8));
  };
  if (!almanac) {
    // Only the user's files matter to the caller.
  } else if (almanac->UnpackTableDamaged()) {
    // The error_code form of exists does not throw; a query that fails gives false and so counts
    // as missing.
    std::error_code ec;
    if (!std::filesystem::exists(DataFilePath(directory, "Kalvora0.Dat"), ec)) {
      add("Kalvora0.Dat: Die Almanachdaten fehlen in diesem Datenverzeichnis, darum bleiben Personen, Ereignisse, "
          "Namen, Feiertage und Sprüche leer. Bitte installieren Sie die Almanachdaten neu oder wählen Sie mit "
          "KALVORA_DIR das Verzeichnis, das sie enthält.");
    } else {
      add("Kalvora0.Dat: Die Almanachdaten sind beschädigt: die Tabelle zum Entpacken der Texte fehlt oder ist "
          "unlesbar, darum bleiben Personen, Ereignisse, Namen und Feiertage leer. Bitte installieren Sie die "
          "Almanachdaten neu.");
    }
  } else {
    // The order must match that of Openings(), since the same i indexes both.
    const AlmanacFileLayout* layouts[] = {&PersonFileLayout(), &EventFileLayout(), &NameFileLayout(),
                                          &HolidayFileLayout()};
    for (size_t i = 0; i < 4; ++i) {
      add(LineFor(directory, *layouts[i], almanac->Openings()[i], Kind::Almanac));
    }
  }
  const AlmanacFileLayout* users[] = {&EntryFileLayout(), &SelectionCodeFileLayout(), &PrintPersonFileLayout()};
  bool readOnlyTold = false;
  for (size_t i = 0; i < 3; ++i) {
    // A copy, so that clearing readOnly leaves the opening kept by `user` alone. Of three
    // read-only files the first gives the line; the others go on to the repair test in LineFor.
    FileOpening o = user.Openings()[i];
    // A directory without write access is said once, for the diary.
    if (o.readOnly && readOnlyTold) o.readOnly = false;
    readOnlyTold = readOnlyTold || o.readOnly;
    add(LineFor(directory, *users[i], o, Kind::User));
  }
  return lines;
}

std::string UnreadEntriesLine(const std::vector<std::string>& where) {
  constexpr std::size_t kNamed = 10;
  std::string line = "kalvoraw: Nicht alle Einträge konnten aus den Datendateien gelesen werden (";
  // With 12 places the first ten are joined by commas and " und 2 weitere" follows; exactly ten
  // get no tail. An empty list would leave empty brackets, so RunDayPage calls this only when
  // something was cut short.
  for (std::size_t i = 0; i < where.size() && i < kNamed; ++i) line += (i > 0 ? ", " : "") + where[i];
  if (where.size() > kNamed) line += " und " + std::to_string(where.size() - kNamed) + " weitere";
  return line +
         "). Bitte installieren Sie die Almanachdaten neu oder holen Sie Ihre Dateien aus einer Sicherung zurück.";
}

}  // namespace kalvora
