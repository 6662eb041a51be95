#include "engine/storage/preference_store.h"

#include "engine/device/log.h"

#include <SDL.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace engine::storage {
namespace {

namespace fs = std::filesystem;
using device::LogInfo;
using device::LogWarning;

static_assert(sizeof(int) == 4, "the store holds 32-bit values and hands them out as int");

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Another copy of the game writing at the same moment is the only expected contention; a short wait
// rides over it without a visible hitch.
constexpr int kBusyTimeoutMs = 50;

struct DatabaseCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Statements are reused, so every use leaves them reset and unbound whatever the outcome.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* used) noexcept : statement(used) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

 private:
  sqlite3_stmt* statement;
};

[[nodiscard]] int BindKey(sqlite3_stmt* statement, std::string_view key) noexcept {
  if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return SQLITE_TOOBIG;
  }
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  const char* text = key.data() != nullptr ? key.data() : "";
  return sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

[[nodiscard]] std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text).push_back('"');
  return out;
}

[[nodiscard]] std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  text.append(" (").append(std::to_string(rc)).push_back(')');
  return text;
}

void SetPersistentWal(sqlite3* db, bool persistent) noexcept {
  int flag = persistent ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// The integrity check reports one problem per line; the log wants one line, and the first few
// problems say enough.
[[nodiscard]] std::string OneLine(std::string_view text) {
  constexpr std::size_t kMaxLength = 160;
  std::string out;
  for (char c : text) {
    if (out.size() >= kMaxLength) {
      out += "...";
      break;
    }
    if (c == '\n') {
      out += "; ";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

enum class Verdict {
  Ready,
  NotAStore,  // the file holds something that is not our store: move it aside
  Unusable,   // the file may be sound but cannot be used now (locked, unreadable, disk error): leave it
};

struct Connection {
  Database db;
  Statement upsert;
  Statement select;
  Verdict verdict = Verdict::Unusable;
  std::string reason;
};

[[nodiscard]] Verdict VerdictFor(int rc) noexcept {
  const int primary = rc & 0xFF;
  return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Verdict::NotAStore : Verdict::Unusable;
}

[[nodiscard]] Connection Failed(Connection connection, Verdict verdict, std::string reason) {
  connection.upsert.reset();
  connection.select.reset();
  connection.db.reset();
  connection.verdict = verdict;
  connection.reason = std::move(reason);
  return connection;
}

[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

[[nodiscard]] std::string_view ColumnText(sqlite3_stmt* statement, int column) noexcept {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string_view(text) : std::string_view{};
}

// Runs a statement that returns at most one interesting text value (a pragma's answer).
[[nodiscard]] int QueryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) {
    return rc;
  }
  rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    answer = ColumnText(statement.get(), 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct ShapeCheck {
  int rc = SQLITE_OK;
  std::string problem;  // empty when the table is absent or has our shape
};

// A table of another shape under our name means the file is someone else's (or a damaged) store;
// writing into it would fail on every call, so it is treated like a corrupt file.
[[nodiscard]] ShapeCheck CheckShape(sqlite3* db) {
  ShapeCheck check;
  std::string type;
  check.rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", type);
  if (check.rc != SQLITE_OK || type.empty()) {
    return check;
  }
  if (type != "table") {
    check.problem = "\"prefs\" is a " + type + ", not a table";
    return check;
  }
  sqlite3_stmt* raw = nullptr;
  check.rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
  Statement statement(raw);
  if (check.rc != SQLITE_OK) {
    return check;
  }
  std::string columns;
  bool keyOk = false;
  bool valueOk = false;
  int count = 0;
  while ((check.rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    // table_info columns: cid, name, type, notnull, dflt_value, pk
    const std::string_view name = ColumnText(statement.get(), 1);
    const std::string_view declared = ColumnText(statement.get(), 2);
    const bool primary = sqlite3_column_int(statement.get(), 5) != 0;
    ++count;
    keyOk = keyOk || (name == "key" && EqualsIgnoreCase(declared, "TEXT") && primary);
    valueOk = valueOk || (name == "value" && EqualsIgnoreCase(declared, "INTEGER") && !primary);
    if (!columns.empty()) {
      columns += ", ";
    }
    columns.append(name).append(" ").append(declared.empty() ? "(no type)" : declared);
    if (primary) {
      columns += " primary key";
    }
  }
  if (check.rc != SQLITE_DONE) {
    return check;
  }
  check.rc = SQLITE_OK;
  if (count != 2 || !keyOk || !valueOk) {
    check.problem = "table prefs has the wrong shape (" + columns + ")";
  }
  return check;
}

struct Problem {
  Verdict verdict;
  std::string reason;
};

[[nodiscard]] Problem ProblemFor(sqlite3* db, int rc, std::string_view doing) {
  return {VerdictFor(rc), std::string(doing) + ": " + ErrorText(db, rc)};
}

// Whether the file holds a sound store (or nothing yet). Reads only.
[[nodiscard]] std::optional<Problem> Validate(sqlite3* db) {
  // The first read of the file: a file that is not a database shows itself here.
  std::string answer;
  if (const int rc = QueryText(db, "PRAGMA quick_check", answer); rc != SQLITE_OK) {
    return ProblemFor(db, rc, "cannot check");
  }
  if (answer != "ok") {
    return Problem{Verdict::NotAStore, "integrity check failed: " + OneLine(answer)};
  }
  const ShapeCheck shape = CheckShape(db);
  if (shape.rc != SQLITE_OK) {
    return ProblemFor(db, shape.rc, "cannot read the schema");
  }
  if (!shape.problem.empty()) {
    return Problem{Verdict::NotAStore, shape.problem};
  }
  return std::nullopt;
}

[[nodiscard]] std::optional<Problem> Configure(sqlite3* db, const std::string& name) {
  // Small pages suit a few short keys and make the WAL small: the automatic checkpoint every 1000
  // pages then syncs about 1 MB instead of 4 MB, a ~3 ms pause on the writing call instead of ~12 ms.
  // It only takes effect on a new file.
  if (const int rc = sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return ProblemFor(db, rc, "cannot set up");
  }
  // WAL with synchronous NORMAL keeps a write near 20 µs; a power cut may lose the last writes but
  // never corrupts the file.
  std::string mode;
  if (const int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
    return ProblemFor(db, rc, "cannot switch to WAL");
  }
  if (mode != "wal" && name != ":memory:") {
    LogInfo("preference store " + name + " runs in journal mode " + mode + " instead of wal");
  }
  for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      return ProblemFor(db, rc, "cannot set up");
    }
  }
  return std::nullopt;
}

[[nodiscard]] Connection Connect(const std::string& name) {
  Connection connection;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  connection.db.reset(raw);
  if (rc != SQLITE_OK) {
    Problem problem = ProblemFor(raw, rc, "cannot open");
    return Failed(std::move(connection), problem.verdict, std::move(problem.reason));
  }
  sqlite3* db = connection.db.get();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing the last connection deletes the WAL file, even one that is not valid, and with it
  // maybe the newest progress. Until the file has passed its checks, a failed open leaves the WAL
  // in place so it is moved aside together with the main file.
  SetPersistentWal(db, true);

  std::optional<Problem> problem = Validate(db);
  if (!problem) {
    problem = Configure(db, name);
  }
  for (auto [sql, statement] : {std::pair{kUpsert, &connection.upsert}, std::pair{kSelect, &connection.select}}) {
    if (problem) {
      break;
    }
    sqlite3_stmt* prepared = nullptr;
    const int prepareRc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement->reset(prepared);
    if (prepareRc != SQLITE_OK) {
      problem = ProblemFor(db, prepareRc, "cannot prepare");
    }
  }
  if (problem) {
    return Failed(std::move(connection), problem->verdict, std::move(problem->reason));
  }
  SetPersistentWal(db, false);
  connection.verdict = Verdict::Ready;
  return connection;
}

[[nodiscard]] std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

[[nodiscard]] bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

[[nodiscard]] fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

// Moves the file and its WAL and shared-memory siblings to <name>.corrupt-<stamp>[-n], keeping the
// set together so the aside copy can still be opened and looked at. Returns the new name, or an
// empty path with `error` filled in when the file could not be moved (it is then left alone).
[[nodiscard]] fs::path MoveAside(const fs::path& file, std::string& error) {
  constexpr std::string_view kSiblings[] = {"-wal", "-shm"};
  const fs::path base = WithSuffix(file, ".corrupt-" + TimeStamp());
  fs::path target = base;
  for (int counter = 1;; ++counter) {
    bool taken = Exists(target);
    for (std::string_view sibling : kSiblings) {
      taken = taken || Exists(WithSuffix(target, sibling));
    }
    if (!taken) {
      break;
    }
    target = WithSuffix(base, "-" + std::to_string(counter));
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = "cannot move it to " + target.string() + ": " + ec.message();
    return {};
  }
  for (std::string_view sibling : kSiblings) {
    const fs::path from = WithSuffix(file, sibling);
    if (!Exists(from)) {
      continue;
    }
    // A stale WAL next to the fresh file would be replayed into it, so it must go.
    fs::rename(from, WithSuffix(target, sibling), ec);
    if (ec) {
      error = "cannot move " + from.string() + " aside: " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace

struct PreferenceStore::Impl {
  Database db;
  Statement upsert;
  Statement select;
  fs::path file;
  bool persistent = false;
  // Keys whose bad value was already reported: the game reads some keys every frame.
  mutable std::unordered_set<std::string> reportedKeys;

  [[nodiscard]] std::string Where() const { return persistent ? file.string() : std::string("(in memory)"); }

  void ReportOnce(std::string_view key, const std::string& message) const {
    if (reportedKeys.emplace(key).second) {
      LogWarning(message);
    }
  }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> state) noexcept : impl(std::move(state)) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  Connection connection = Connect(":memory:");
  if (connection.verdict != Verdict::Ready) {
    // Only an out-of-memory start gets here; every read then gives its default.
    LogWarning("in-memory preference store failed too (" + connection.reason + "); nothing will be kept");
  }
  impl->db = std::move(connection.db);
  impl->upsert = std::move(connection.upsert);
  impl->select = std::move(connection.select);
  impl->persistent = false;
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  const auto inMemory = [&file](const std::string& why) {
    LogWarning("preference store " + file.string() + " " + why +
               "; keeping progress in memory only, it will not be saved");
    std::unique_ptr<PreferenceStore> store = OpenInMemory();
    store->impl->file = file;
    return store;
  };
  const auto ready = [&file](Connection connection) {
    auto impl = std::make_unique<Impl>();
    impl->db = std::move(connection.db);
    impl->upsert = std::move(connection.upsert);
    impl->select = std::move(connection.select);
    impl->file = file;
    impl->persistent = true;
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
  };

  std::error_code ec;
  // Absolute, so that SQLite never reads a name like ":memory:" or "file:..." as anything but a file.
  const fs::path absolute = fs::absolute(file, ec);
  if (ec) {
    return inMemory("cannot be resolved: " + ec.message());
  }
  if (absolute.has_parent_path()) {
    fs::create_directories(absolute.parent_path(), ec);
    if (ec) {
      return inMemory("cannot be created: folder " + absolute.parent_path().string() + ": " + ec.message());
    }
  }
  const std::string name = absolute.string();

  Connection connection;
  const fs::file_status status = fs::status(absolute, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    connection.verdict = Verdict::NotAStore;
    connection.reason = "is not a regular file";
  } else {
    connection = Connect(name);
  }
  if (connection.verdict == Verdict::Ready) {
    return ready(std::move(connection));
  }
  if (connection.verdict == Verdict::Unusable) {
    // Possibly a sound file we cannot reach right now: it is left untouched for the next start.
    return inMemory("cannot be used (" + connection.reason + ")");
  }

  const std::string reason = connection.reason;
  std::string moveError;
  const fs::path aside = MoveAside(absolute, moveError);
  if (aside.empty()) {
    return inMemory("is not a valid store (" + reason + ") and " + moveError);
  }
  Connection fresh = Connect(name);
  if (fresh.verdict != Verdict::Ready) {
    return inMemory("was not a valid store (" + reason + "), moved to " + aside.string() +
                    ", and a fresh one cannot be made (" + fresh.reason + ")");
  }
  LogWarning("preference store " + name + " was not a valid store (" + reason + "); moved it to " + aside.string() +
             " and started a fresh one");
  return ready(std::move(fresh));
}

fs::path PreferenceStore::DefaultFile(std::optional<fs::path> dataDir) {
  constexpr const char* kFileName = "prefs.sqlite";
  if (dataDir) {
    return *dataDir / kFileName;
  }
  if (char* prefPath = SDL_GetPrefPath("fibchat", "fibchat")) {
    fs::path file = fs::path(prefPath) / kFileName;
    SDL_free(prefPath);
    return file;
  }
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  LogInfo(std::string("no user data folder (") + SDL_GetError() + "); keeping preferences in the current directory");
  return ec ? fs::path(kFileName) : here / kFileName;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  sqlite3_stmt* statement = impl->select.get();
  if (statement == nullptr) {
    return defaultValue;
  }
  const StatementUse use(statement);
  int rc = BindKey(statement, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
  }
  if (rc == SQLITE_DONE) {
    return defaultValue;
  }
  if (rc != SQLITE_ROW) {
    impl->ReportOnce(key, "preference store " + impl->Where() + ": cannot read " + Quoted(key) + ": " +
                              ErrorText(impl->db.get(), rc));
    return defaultValue;
  }
  const int type = sqlite3_column_type(statement, 0);
  if (type != SQLITE_INTEGER) {
    const std::string_view typeName = type == SQLITE_FLOAT  ? "real"
                                      : type == SQLITE_TEXT ? "text"
                                      : type == SQLITE_BLOB ? "blob"
                                                            : "null";
    impl->ReportOnce(key, "preference store " + impl->Where() + ": " + Quoted(key) + " holds a " +
                              std::string(typeName) + " value, not an integer; using " + std::to_string(defaultValue));
    return defaultValue;
  }
  const std::int64_t value = sqlite3_column_int64(statement, 0);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    impl->ReportOnce(key, "preference store " + impl->Where() + ": " + Quoted(key) + " holds " + std::to_string(value) +
                              ", outside the 32-bit range; using " + std::to_string(defaultValue));
    return defaultValue;
  }
  return static_cast<int>(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* statement = impl->upsert.get();
  if (statement == nullptr) {
    LogWarning("preference store " + impl->Where() + ": cannot save " + Quoted(key) + ": no database");
    return;
  }
  const StatementUse use(statement);
  int rc = BindKey(statement, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_int(statement, 2, value);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
  }
  if (rc != SQLITE_DONE) {
    LogWarning("preference store " + impl->Where() + ": cannot save " + Quoted(key) + " = " + std::to_string(value) +
               ": " + ErrorText(impl->db.get(), rc));
    return;
  }
  // A value written again may be good now, and is worth reporting again if it goes bad.
  impl->reportedKeys.erase(std::string(key));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  sqlite3_stmt* statement = impl->select.get();
  if (statement == nullptr) {
    return false;
  }
  const StatementUse use(statement);
  return BindKey(statement, key) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (impl->db == nullptr) {
    return;
  }
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(impl->db.get(), kDelete, -1, &raw, nullptr);
  const Statement statement(raw);
  if (rc == SQLITE_OK) {
    rc = BindKey(statement.get(), key);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement.get());
  }
  if (rc != SQLITE_DONE) {
    LogWarning("preference store " + impl->Where() + ": cannot delete " + Quoted(key) + ": " +
               ErrorText(impl->db.get(), rc));
  }
}

bool PreferenceStore::IsPersistent() const noexcept { return impl->persistent; }

const fs::path& PreferenceStore::File() const noexcept { return impl->file; }

namespace {

std::atomic<PreferenceStore*> gCurrentStore{nullptr};

}  // namespace

void SetCurrentStore(PreferenceStore* store) noexcept { gCurrentStore.store(store); }

PreferenceStore& CurrentStore() {
  PreferenceStore* store = gCurrentStore.load();
  if (store == nullptr) {
    // Straight to stderr: a fatal message must not vanish into a test's log sink.
    std::fputs(
        "[fibchat] error: no preference store: the runtime opens one at start-up "
        "(or the test harness does)\n",
        stderr);
    std::abort();
  }
  return *store;
}

}  // namespace engine::storage
