// DOS file handles over the host's files. Handles 0 to 4 are the standard
// devices (input, output, error, auxiliary, printer); a program has at most
// twenty handles in all.
//
// An error that DOS treats as critical (the disk failing, or refusing a write
// because it is protected) goes to the critical-error handler at vector 24h
// first. Its answer in AL: retry repeats the operation a few times; fail, and
// the ignore and abort answers that are not modelled, fail the call. A full
// disk is not critical: the write reports fewer bytes.
//
// A host's directory holds what no DOS disk could: links, pipes, devices,
// files of other users. Only plain files are opened; anything else counts as
// no file. An entry that exists but could not be read is kept as it is until
// the PC is switched off: create, rename and delete refuse it as they refuse
// a read-only file. A game that fails to read its table and then saves its
// own would otherwise replace what it never saw. The host hears once per
// file why.
//
// Not modelled: file attributes (every file is created as an ordinary one;
// the host's write permission stands for the read-only attribute), sharing
// modes, and the truncation that a write of 0 bytes does in DOS.
#include <algorithm>

#include "platform/dos_paths.h"
#include "platform/host_files.h"
#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kInvalidAccessCode = 12;
constexpr int kNotSameDevice = 0x11;
constexpr int kGeneralFailure = 0x1F;

constexpr uint8_t kAnswerRetry = 1;
constexpr int kCriticalRetries = 3;

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

enum class Intent { kRead, kWrite };

constexpr char kReadOnlyReason[] = "it is read-only";
constexpr char kDirectoryReason[] = "it is a directory";

std::string UnreadableReason(HostFailure failure) {
  switch (failure) {
    case HostFailure::kNotAFile:
      return "it is not a regular file";
    case HostFailure::kAccessDenied:
    case HostFailure::kNoPermission:
      return "it cannot be read (no permission)";
    case HostFailure::kDeviceFault:
      return "it cannot be read (the disk failed)";
    default:
      return "it cannot be read";
  }
}

const KeptFile* FindKept(const std::string& path) {
  for (const KeptFile& kept : PcState.dos.keptFiles) {
    if (kept.path == path) return &kept;
  }
  return nullptr;
}

void Keep(const std::string& path, const std::string& reason) {
  if (FindKept(path) == nullptr) PcState.dos.keptFiles.push_back(KeptFile{path, reason});
}

void TellHostOnce(const std::string& path, const std::string& reason) {
  std::vector<std::string>& told = PcState.dos.filesTold;
  if (std::find(told.begin(), told.end(), path) != told.end()) return;
  told.push_back(path);
  PcState.host->OnFileKept(path, reason);
}

// A file that could not be created because its folder takes no new files:
// the host hears it once for the folder, as for a kept file.
void TellReadOnlyFolder(const std::string& path, HostFailure failure) {
  if (failure != HostFailure::kNoPermission && failure != HostFailure::kWriteProtected) return;
  const size_t separator = path.find_last_of("/\\");
  TellHostOnce(separator == std::string::npos ? path : path.substr(0, separator), kReadOnlyReason);
}

// 0 when the file may be replaced or removed, else the DOS error: a kept
// file and a read-only one stay as they are.
int RefuseReplacing(const HostPath& file) {
  if (!file.exists) return 0;
  const KeptFile* kept = FindKept(file.path);
  if (kept == nullptr && !file.readOnly) return 0;
  TellHostOnce(file.path, kept != nullptr ? kept->reason : kReadOnlyReason);
  return -kAccessDenied;
}

int DosErrorFor(HostFailure failure) {
  switch (failure) {
    case HostFailure::kNotFound:
      return kFileNotFound;
    case HostFailure::kPathNotFound:
      return 3;
    case HostFailure::kAccessDenied:
    case HostFailure::kNoPermission:
    case HostFailure::kWriteProtected:
      return kAccessDenied;
    case HostFailure::kTooManyOpen:
      return kTooManyOpenFiles;
    case HostFailure::kNotSameDevice:
      return kNotSameDevice;
    default:
      return kGeneralFailure;
  }
}

bool IsCritical(HostFailure failure, Intent intent) {
  if (failure == HostFailure::kDeviceFault) return true;
  return intent == Intent::kWrite &&
         (failure == HostFailure::kWriteProtected || failure == HostFailure::kNoPermission);
}

bool CriticalErrorHandlerSaysRetry() {
  InterruptFrame frame;
  CallInterruptHandler(kCriticalErrorVector, frame);
  return frame.al == kAnswerRetry;
}

// Runs a host operation, asking the critical-error handler whether to try
// again when it fails critically; gives back its value or the negated DOS error.
template <typename Operation>
int RunHostOperation(Intent intent, Operation operation) {
  for (int attempt = 0;; ++attempt) {
    const HostResult result = operation();
    if (result.ok()) return static_cast<int>(result.value);
    if (!IsCritical(result.failure, intent) || attempt == kCriticalRetries ||
        !CriticalErrorHandlerSaysRetry()) {
      return -DosErrorFor(result.failure);
    }
  }
}

DosHandle* FindHandle(int handle) {
  if (handle < 0 || handle >= kDosHandles) return nullptr;
  DosHandle& entry = PcState.dos.handles[handle];
  return entry.kind == DosHandle::Kind::kFree ? nullptr : &entry;
}

int FreeHandle() {
  for (int handle = kStandardHandles; handle < kDosHandles; ++handle) {
    if (PcState.dos.handles[handle].kind == DosHandle::Kind::kFree) return handle;
  }
  return -kTooManyOpenFiles;
}

// Opens (or creates) the host file behind a free DOS handle.
template <typename Open>
int OpenHostFile(const HostPath& file, bool readable, bool writable, Open open) {
  if (file.isDirectory) return -kAccessDenied;
  int handle = FreeHandle();
  if (handle < 0) return handle;
  Intent intent = writable ? Intent::kWrite : Intent::kRead;
  HostFileHandle hostFile = 0;
  int opened = RunHostOperation(intent, [&] {
    HostResult result = open();
    hostFile = static_cast<HostFileHandle>(result.value);
    return HostResult{0, result.failure};
  });
  if (opened < 0) return opened;
  PcState.dos.handles[handle] =
      DosHandle{DosHandle::Kind::kFile, hostFile, readable, writable, false, file.path};
  return handle;
}

int WriteDevice(int handle, const uint8_t* bytes, uint16_t count) {
  if (handle == kStandardOutput || handle == kStandardError) {
    for (uint16_t i = 0; i < count; ++i) DosPutChar(static_cast<char>(bytes[i]));
  }
  return count;
}

}  // namespace

void CloseAllDosHandles() {
  for (DosHandle& handle : PcState.dos.handles) {
    if (handle.kind == DosHandle::Kind::kFile) HostCloseFile(handle.hostFile);
    handle = DosHandle{};
  }
}

void ResetDosHandles() {
  CloseAllDosHandles();
  PcState.dos.keptFiles.clear();
  PcState.dos.filesTold.clear();
  for (int handle = 0; handle < kStandardHandles; ++handle) {
    PcState.dos.handles[handle] = DosHandle{DosHandle::Kind::kDevice, 0, true, true, false, ""};
  }
  PcState.dos.scanCodePending = false;
  PcState.dos.pendingScanCode = 0;
}

}  // namespace machine

int DosOpen(const char* dosPath, uint8_t accessMode) {
  machine::EnterCall();
  static constexpr machine::HostAccess kAccess[] = {
      machine::HostAccess::kRead, machine::HostAccess::kWrite, machine::HostAccess::kReadWrite};
  uint8_t access = accessMode & 0x07;
  if (access > 2) return -machine::kInvalidAccessCode;
  machine::HostPath file;
  if (int error = machine::ResolveDosPath(dosPath, file)) return error;
  if (!file.exists) return -machine::kFileNotFound;
  const bool readable = access != 1;
  if (!file.isFile) {
    if (readable) {
      machine::Keep(file.path, file.isDirectory
                                   ? machine::kDirectoryReason
                                   : machine::UnreadableReason(machine::HostFailure::kNotAFile));
    }
    return file.isDirectory ? -machine::kAccessDenied : -machine::kFileNotFound;
  }
  machine::HostFailure failure = machine::HostFailure::kNone;
  const int handle = machine::OpenHostFile(file, readable, access != 0, [&] {
    const machine::HostResult opened = machine::HostOpenFile(file.path, kAccess[access]);
    failure = opened.failure;
    return opened;
  });
  if (handle < 0 && readable && failure != machine::HostFailure::kNone &&
      failure != machine::HostFailure::kTooManyOpen) {
    machine::Keep(file.path, machine::UnreadableReason(failure));
  }
  return handle;
}

int DosCreate(const char* dosPath, uint16_t) {
  machine::EnterCall();
  machine::HostPath file;
  if (int error = machine::ResolveDosPath(dosPath, file)) return error;
  if (int refused = machine::RefuseReplacing(file)) return refused;
  machine::HostFailure failure = machine::HostFailure::kNone;
  const int handle = machine::OpenHostFile(file, true, true, [&] {
    const machine::HostResult created = machine::HostCreateFile(file.path);
    failure = created.failure;
    return created;
  });
  if (handle < 0) machine::TellReadOnlyFolder(file.path, failure);
  return handle;
}

int DosRead(int handle, void* buffer, uint16_t count) {
  machine::EnterCall();
  machine::DosHandle* entry = machine::FindHandle(handle);
  if (entry == nullptr) return -machine::kInvalidHandle;
  if (!entry->readable) return -machine::kAccessDenied;
  if (entry->kind == machine::DosHandle::Kind::kDevice || count == 0) return 0;
  if (buffer == nullptr) return -machine::kAccessDenied;
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  int total = 0;
  while (total < count) {
    machine::HostFailure failure = machine::HostFailure::kNone;
    int got = machine::RunHostOperation(machine::Intent::kRead, [&] {
      const machine::HostResult read =
          machine::HostReadFile(entry->hostFile, bytes + total, count - total);
      failure = read.failure;
      return read;
    });
    if (got < 0) {
      machine::Keep(entry->path, machine::UnreadableReason(failure));
      return total > 0 ? total : got;
    }
    if (got == 0) break;
    total += got;
  }
  return total;
}

int DosWrite(int handle, const void* buffer, uint16_t count) {
  machine::EnterCall();
  machine::DosHandle* entry = machine::FindHandle(handle);
  if (entry == nullptr) return -machine::kInvalidHandle;
  if (!entry->writable) return -machine::kAccessDenied;
  if (count == 0) return 0;
  if (buffer == nullptr) return -machine::kAccessDenied;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  if (entry->kind == machine::DosHandle::Kind::kDevice)
    return machine::WriteDevice(handle, bytes, count);
  entry->written = true;
  int total = 0;
  while (total < count) {
    int put = machine::RunHostOperation(machine::Intent::kWrite, [&] {
      return machine::HostWriteFile(entry->hostFile, bytes + total, count - total);
    });
    if (put < 0) return total > 0 ? total : put;
    if (put == 0) break;
    total += put;
  }
  return total;
}

int DosClose(int handle) {
  machine::EnterCall();
  machine::DosHandle* entry = machine::FindHandle(handle);
  if (entry == nullptr) return -machine::kInvalidHandle;
  int result = 0;
  if (entry->kind == machine::DosHandle::Kind::kFile) {
    if (entry->written) {
      result = machine::RunHostOperation(machine::Intent::kWrite,
                                         [&] { return machine::HostSyncFile(entry->hostFile); });
    }
    machine::HostCloseFile(entry->hostFile);
  }
  *entry = machine::DosHandle{};
  return result < 0 ? result : 0;
}

int DosDelete(const char* dosPath) {
  machine::EnterCall();
  machine::HostPath file;
  if (int error = machine::ResolveDosPath(dosPath, file)) return error;
  if (!file.exists) return -machine::kFileNotFound;
  if (file.isDirectory) return -machine::kAccessDenied;
  if (int refused = machine::RefuseReplacing(file)) return refused;
  int result = machine::RunHostOperation(machine::Intent::kWrite,
                                         [&] { return machine::HostDeleteFile(file.path); });
  return result < 0 ? result : 0;
}

int DosRename(const char* fromDosPath, const char* toDosPath) {
  machine::EnterCall();
  machine::HostPath from, to;
  if (int error = machine::ResolveDosPath(fromDosPath, from)) return error;
  if (int error = machine::ResolveDosPath(toDosPath, to)) return error;
  if (!from.exists) return -machine::kFileNotFound;
  if (int refused = machine::RefuseReplacing(to)) return refused;
  if (from.isDirectory || to.isDirectory) return -machine::kAccessDenied;
  int result = machine::RunHostOperation(
      machine::Intent::kWrite, [&] { return machine::HostRenameFile(from.path, to.path); });
  return result < 0 ? result : 0;
}

}  // namespace pc
