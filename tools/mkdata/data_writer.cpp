#include "data_writer.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "almanac/almanac_file_layout.h"
#include "almanac/text_tables.h"
#include "unpack_table_choice.h"

namespace kalvora::mkdata {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when `old_file` exists and holds the same bytes as `new_file`.
bool SameBytes(const fs::path& new_file, const fs::path& old_file) {
  std::error_code ec;
  if (!fs::is_regular_file(old_file, ec)) return false;
  const auto new_size = fs::file_size(new_file, ec);
  if (ec) return false;
  const auto old_size = fs::file_size(old_file, ec);
  if (ec || new_size != old_size) return false;
  return Slurp(new_file) == Slurp(old_file);
}

std::string Record(const std::string& packed, size_t size) {
  std::string r(size, '\0');
  r[0] = static_cast<char>(packed.size());
  r.replace(1, packed.size(), packed);
  return r;
}

bool WriteFile(const fs::path& path, const std::string& bytes, Diagnostics& diag) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    diag.Error(path.string(), "cannot be written");
    return false;
  }
  return true;
}

std::string SayingFile(const AlmanacSource& s, const UnpackTable& table) {
  std::string bytes(kSayingRecords * kSayingRecordSize, '\0');
  bytes.replace(0, kSayingRecordSize, UnpackTableRecord(table));
  for (const Saying& saying : s.sayings) {
    size_t n = SayingRecordNumber(saying.type, saying.month, saying.day);
    bytes.replace(n * kSayingRecordSize, kSayingRecordSize, Record(saying.text, kSayingRecordSize));
  }
  return bytes;
}

std::string ProfessionFile(const AlmanacSource& s) {
  std::string bytes;
  for (const Profession& p : s.professions) {
    std::string r = Record(p.text, kProfessionRecordSize);
    for (int g = 0; g < kPersonGroups; ++g) r[kProfessionTextSize + g] = (p.groups >> g) & 1 ? 1 : 0;
    bytes += r;
  }
  return bytes;
}

std::string TextFile(const std::vector<std::string>& texts, size_t size) {
  std::string bytes;
  for (const std::string& t : texts) bytes += Record(t, size);
  return bytes;
}

template <typename Records, typename Pack>
std::vector<std::string> Stored(const Records& records, Pack pack) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(pack(r));
  return out;
}

}  // namespace

bool PackAll(AlmanacSource& source, UnpackTable& table, Diagnostics& diag) {
  std::vector<const std::string*> texts;
  for (const PackJob& job : source.pack_jobs) texts.push_back(job.field);
  table = ChooseUnpackTable(texts);
  for (const PackJob& job : source.pack_jobs) {
    std::string packed;
    // The program cuts every unpacked text to 255 characters.
    if (job.field->size() > 255) {
      diag.Error(job.where, "text longer than 255 characters");
      continue;
    }
    if (!PackText(*job.field, table, packed) || packed.size() > job.capacity) {
      diag.Error(job.where, "text too long: " + std::to_string(packed.size()) + " packed bytes, the field holds " +
                                std::to_string(job.capacity));
      continue;
    }
    *job.field = std::move(packed);
  }
  return !diag.failed();
}

bool WriteDataSet(const AlmanacSource& s, const UnpackTable& table, const fs::path& out_dir, Diagnostics& diag) {
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  const fs::path scratch = out_dir / ".kalvora-mkdata.tmp";
  fs::remove_all(scratch, ec);
  if (!fs::create_directory(scratch, ec)) {
    diag.Error(scratch.string(), "cannot be created: " + ec.message());
    return false;
  }

  std::map<std::string, std::string> plain = {
      {kSayingFile, SayingFile(s, table)},
      {kNationalityFile, TextFile(s.nationalities, kNationalityRecordSize)},
      {kProfessionFile, ProfessionFile(s)},
      {kPlaceFile, TextFile(s.places, kPlaceRecordSize)},
  };
  // Containers by kind and first code character.
  std::map<std::string, std::pair<MediaKind, std::vector<const MediaDocumentSource*>>> groups;
  for (const MediaDocumentSource& d : s.media.documents) {
    auto& g = groups[MediaContainerName(d.kind, d.code)];
    g.first = d.kind;
    g.second.push_back(&d);
  }
  for (const auto& [name, g] : groups) plain[name] = BuildContainer(g.first, g.second);

  bool ok = true;
  for (const auto& [name, bytes] : plain) ok = WriteFile(scratch / name, bytes, diag) && ok;

  struct StoreFile {
    const AlmanacFileLayout* layout;
    std::vector<std::string> records;
  };
  std::vector<StoreFile> store = {
      {&PersonFileLayout(), Stored(s.persons, PackPerson)},
      {&EventFileLayout(), Stored(s.events, PackEvent)},
      {&NameFileLayout(), Stored(s.names, PackName)},
      {&HolidayFileLayout(), Stored(s.holidays, PackHoliday)},
  };
  for (const StoreFile& f : store) {
    std::string error;
    if (!WriteRecordStoreFile(scratch / f.layout->base_name, f.layout->index_count, f.layout->keys, f.records, error)) {
      diag.Error((scratch / f.layout->base_name).string() + ".DAT", error);
      ok = false;
    }
  }
  if (!ok) {
    fs::remove_all(scratch, ec);
    return false;
  }

  // Everything is written. A file whose bytes did not change stays as it is, so the indexes the
  // program built for it stay valid and the next start needs no rebuild; what a changed file
  // makes stale is dropped, then the changed files move in.
  std::set<std::string> changed;
  for (const auto& entry : fs::directory_iterator(scratch, ec)) {
    const std::string name = entry.path().filename().string();
    if (SameBytes(entry.path(), out_dir / name)) continue;
    changed.insert(name);
  }
  bool media_changed = false;
  for (const auto& entry : fs::directory_iterator(out_dir, ec)) {
    std::string name = entry.path().filename().string();
    std::string ext = entry.path().extension().string();
    bool container =
        name.size() == 12 && name.compare(0, 7, "Kalvora") == 0 && (ext == ".PWa" || ext == ".PBm" || ext == ".PTx");
    if (container && (!plain.count(name) || changed.count(name))) media_changed = true;
  }
  for (const std::string& name : changed) {
    const fs::path path(name);
    if (path.extension() == ".PWa" || path.extension() == ".PBm" || path.extension() == ".PTx") media_changed = true;
  }
  for (const auto& entry : fs::directory_iterator(out_dir, ec)) {
    std::string name = entry.path().filename().string();
    std::string ext = entry.path().extension().string();
    bool container =
        name.size() == 12 && name.compare(0, 7, "Kalvora") == 0 && (ext == ".PWa" || ext == ".PBm" || ext == ".PTx");
    bool media_index = name.rfind("_Audio.", 0) == 0 || name.rfind("_Video.", 0) == 0 || name.rfind("_Texte.", 0) == 0;
    bool store_aux = false;
    for (const StoreFile& f : store)
      store_aux = store_aux || (entry.path().stem() == f.layout->base_name &&
                                changed.count(std::string(f.layout->base_name) + ".DAT") &&
                                (ext == ".IX" || ext == ".SAV" || ext == ".MSG" || ext == ".DIA"));
    if ((container && !plain.count(name)) || (media_index && media_changed) || store_aux) fs::remove(entry.path(), ec);
  }
  for (const std::string& name : changed) {
    fs::rename(scratch / name, out_dir / name, ec);
    if (ec) {
      diag.Error((out_dir / name).string(), "cannot be moved into place: " + ec.message());
      ok = false;
    }
  }
  fs::remove_all(scratch, ec);
  return ok;
}

}  // namespace kalvora::mkdata
