// An SQLite file layer that counts the syncs the default layer is asked for (durability made visible), and
// can fail every write as a full disk does.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace pim::test {

// Copies SQLite's default layer and swaps in its own xOpen, so path-level calls such as deleting
// still run the real functions. Files opened through it carry a small header in front of the real
// layer's file object, and the method table forwards calls across that header. Two methods step
// in: Sync adds to a counter and Write consults the full flag, both shared by every file opened
// here. Open files point back to this object, so stores must be closed before it goes.
class SyncCountingVfs {
 public:
  // Becomes the default layer while alive; stores opened meanwhile go through it.
  SyncCountingVfs() {
    // Must come before registering: afterwards the lookup would return this layer, and Open would
    // call itself.
    m_Real = sqlite3_vfs_find(nullptr);
    m_Vfs = *m_Real;
    m_Vfs.zName = "pim-sync-counting";
    // SQLite allocates this many bytes per open file. With 8-byte pointers the header takes 24, so
    // a real size of 100 makes 124.
    m_Vfs.szOsFile = static_cast<int>(sizeof(File)) + m_Real->szOsFile;
    m_Vfs.pAppData = this;
    m_Vfs.xOpen = &Open;
    sqlite3_vfs_register(&m_Vfs, 1);
  }
  ~SyncCountingVfs() {
    // After unregistering, SQLite may pick any remaining layer as default, so the earlier one is
    // named again explicitly.
    sqlite3_vfs_unregister(&m_Vfs);
    sqlite3_vfs_register(m_Real, 1);
  }
  // SQLite keeps the address of m_Vfs and pAppData points here, so a copy would not be the
  // registered layer.
  SyncCountingVfs(const SyncCountingVfs&) = delete;
  SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

  int Syncs() const { return m_Syncs.load(); }
  // While set, every write fails with SQLITE_FULL, as the default layer's does on a full disk.
  void SetFull(bool full) { m_Full = full; }

 private:
  // base has to stay first: SQLite holds only a sqlite3_file*, which the methods cast back to
  // File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    SyncCountingVfs* owner;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
    File* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->owner = self;
    // Zeroed so that pMethods reads as null below if the real open fails before setting it.
    std::memset(f->real, 0, static_cast<std::size_t>(self->m_Real->szOsFile));
    int rc = self->m_Real->xOpen(self->m_Real, name, f->real, flags, outFlags);
    // SQLite calls xClose even after a failed open when pMethods is set, so this mirrors what the
    // real layer left.
    f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Checked on every write, so SetFull also affects files already open; truncates and syncs
    // still go through.
    if (reinterpret_cast<File*>(f)->owner->m_Full) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
  static int Sync(sqlite3_file* f, int flags) {
    // Counted before forwarding, so a sync that fails counts too.
    ++reinterpret_cast<File*>(f)->owner->m_Syncs;
    return Real(f)->pMethods->xSync(Real(f), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
  static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
  static int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
  static int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, p);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
  static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

  // Version 3 methods; memory-mapped reads go to the real file as they are.
  static constexpr sqlite3_io_methods kMethods = {
      3,        &Close,     &Read,        &Write,      &Truncate,   &Sync,   &FileSize,
      &Lock,    &Unlock,    &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics,
      &ShmMap,  &ShmLock,   &ShmBarrier,  &ShmUnmap,   &Fetch,      &Unfetch};

  sqlite3_vfs* m_Real = nullptr;
  sqlite3_vfs m_Vfs{};
  std::atomic<int> m_Syncs{0};
  std::atomic<bool> m_Full{false};
};

}  // namespace pim::test
