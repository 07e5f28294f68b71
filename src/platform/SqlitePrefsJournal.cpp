/*
 * Turns groups of preference writes into checksummed byte records, appends them to a file and
 * reads them back. Encoding builds the payload first, because the header carries its length and
 * sum. Appending reports success only once fdatasync has succeeded. Reading loads the file whole,
 * checks each record's header, length and sum before decoding its rows, and stops at the first
 * that fails, keeping the earlier groups. The functions share no state, so the caller has to track
 * which groups it has already appended.
 */
#include "platform/SqlitePrefsJournal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace wr::sqliteprefs {

namespace {

constexpr std::string_view kMagic = "WRJ1";
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 8;

// Unsigned multiplication wraps modulo 2^64, as FNV-1a requires. A change here makes the records
// in an existing journal fail their sum.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Shifting fixes the byte order whatever the machine's own: 300 (0x12C) is stored as 2C 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes);
}

// Reads little-endian numbers and length-prefixed bytes, refusing to run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U8(std::uint8_t& v) {
    if (bytes_.size() - pos_ < 1) return false;
    v = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = 0;
    // The unsigned char step stops a byte such as 0x80 from sign-extending and setting all the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool U64(std::uint64_t& v) {
    std::uint32_t lo = 0, hi = 0;
    if (!U32(lo) || !U32(hi)) return false;
    v = (static_cast<std::uint64_t>(hi) << 32) | lo;
    return true;
  }
  bool Bytes(std::size_t n, std::string_view& out) {
    // pos_ never passes the size, so the remainder cannot wrap, while testing pos_ + n could
    // overflow for a huge n.
    if (bytes_.size() - pos_ < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool Sized(std::string& out) {
    std::uint32_t n = 0;
    std::string_view view;
    if (!U32(n) || !Bytes(n, view)) return false;
    out.assign(view);
    return true;
  }
  std::size_t pos() const { return pos_; }
  bool done() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Fills `out` as it goes, so on false it may already hold the first rows; DecodeJournal then drops
// the whole group.
bool DecodeRows(std::string_view payload, std::uint32_t rows, Group& out) {
  Reader r(payload);
  for (std::uint32_t i = 0; i < rows; ++i) {
    std::uint8_t kind = 0;
    std::string key;
    if (!r.U8(kind) || !r.Sized(key)) return false;
    std::uint32_t bits = 0;
    std::string text;
    switch (static_cast<PrefKind>(kind)) {
      case PrefKind::Int:
        if (!r.U32(bits)) return false;
        out.emplace_back(std::move(key), PrefValue(static_cast<std::int32_t>(bits)));
        break;
      case PrefKind::Float:
        if (!r.U32(bits)) return false;
        out.emplace_back(std::move(key), PrefValue(std::bit_cast<float>(bits)));
        break;
      case PrefKind::String:
        if (!r.Sized(text)) return false;
        out.emplace_back(std::move(key), PrefValue(std::move(text)));
        break;
      default:
        return false;
    }
  }
  // Bytes left after the last row mean the count and the payload disagree, which refuses the
  // record too.
  return r.done();
}

}  // namespace

std::filesystem::path JournalPath(const std::filesystem::path& storeFile) {
  return storeFile.parent_path() / kJournalFileName;
}

// An int 5 under the key "hp" gives a payload of 1 + 4 + 2 + 4 = 11 bytes and, with the 20-byte
// header, a record of 31.
std::string EncodeJournalRecord(const Group& group) {
  std::string payload;
  for (const auto& [key, value] : group) {
    payload += static_cast<char>(KindOf(value));
    PutBytes(payload, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      PutU32(payload, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      PutU32(payload, std::bit_cast<std::uint32_t>(*f));
    } else {
      PutBytes(payload, std::get<std::string>(value));
    }
  }
  std::string record(kMagic);
  PutU32(record, static_cast<std::uint32_t>(payload.size()));
  PutU32(record, static_cast<std::uint32_t>(group.size()));
  PutU64(record, Fnv1a(payload));
  return record + payload;
}

JournalRead DecodeJournal(std::string_view bytes) {
  JournalRead read;
  Reader r(bytes);
  while (!r.done()) {
    // Start of the record, so that `problem` names where the intact data ends rather than the
    // field that failed.
    const std::size_t at = r.pos();
    auto stop = [&](const char* why) {
      read.problem = std::string(why) + " at byte " + std::to_string(at);
      return read;
    };
    std::string_view magic, payload;
    std::uint32_t size = 0, rows = 0;
    std::uint64_t sum = 0;
    if (bytes.size() - at < kHeaderBytes) return stop("record cut short");
    if (!r.Bytes(4, magic) || magic != kMagic) return stop("not a journal record");
    if (!r.U32(size) || !r.U32(rows) || !r.U64(sum)) return stop("record cut short");
    if (!r.Bytes(size, payload)) return stop("record cut short");
    if (Fnv1a(payload) != sum) return stop("record damaged (checksum)");
    // Each row takes at least 9 bytes; a count beyond that is a lie, not a reason to allocate.
    Group group;
    if (rows > payload.size() / 9 || !DecodeRows(payload, rows, group)) return stop("record not readable");
    read.groups.push_back(std::move(group));
  }
  return read;
}

bool AppendJournal(const std::filesystem::path& journal, const Group& group, std::string& error) {
  const std::string record = EncodeJournalRecord(group);
  // O_NONBLOCK keeps the open from hanging on a pipe without a reader, and O_NOFOLLOW refuses a
  // link as the last path part; the S_ISREG test then rejects what else is not a plain file.
  const int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) error = "not a regular file";
  std::size_t written = 0;
  while (ok && written < record.size()) {
    const ssize_t n = ::write(fd, record.data() + written, record.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (ok && ::fdatasync(fd) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  ::close(fd);
  // st_size was taken before the first write, so cutting to it removes just the part record: with
  // 100 bytes there before and 12 of 31 written, the file goes from 112 back to 100.
  if (!ok && written > 0 && written < record.size()) {
    // A part record would end the journal early at the next start; cut it off again.
    if (::truncate(journal.c_str(), st.st_size) != 0) {
      // The sum check still refuses the part record; nothing more to do here.
    }
  }
  return ok;
}

JournalRead ReadJournal(const std::filesystem::path& journal, bool& exists) {
  JournalRead read;
  exists = false;
  const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    // Only a missing file counts as no journal; any other failure sets `exists`, so the caller can
    // tell an unreadable journal from none.
    if (errno == ENOENT) return read;
    exists = true;
    read.problem = errno == ELOOP ? "a link, not a file" : std::strerror(errno);
    return read;
  }
  exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    read.problem = "not a regular file";
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxJournalBytes) {
    read.problem = "larger than " + std::to_string(kMaxJournalBytes >> 20) + " MB";
  } else {
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // The file may yield fewer bytes than fstat said; without this cut, the zero bytes left over
    // would be decoded as journal data.
    bytes.resize(got);
    read = DecodeJournal(bytes);
  }
  ::close(fd);
  return read;
}

}  // namespace wr::sqliteprefs
