/*
 * TRegistry reads through Tree() and writes through Change(). Outside a transaction or snapshot,
 * every read loads the whole store afresh and every write is one locked update of the file.
 * Transaction and Snapshot point staged_ at a single tree while their callback runs, so the calls
 * made inside share it. A snapshot marks that tree read-only, so writes raise. A transaction
 * writes the file only if some change inside reported one. Scope guards clear staged_ on every
 * exit, exceptions included.
 */
#include "services/Registry.h"

#include "services/RegistryFile.h"
#include "services/ServicePaths.h"

#include <cstring>

namespace {

std::string Quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// The result refers into `tree`, so callers keep their own copy alive while they use it. A key
// deleted since OpenKey raises differently from a missing value.
const SRegValue& FindValue(const SRegTree& tree, const std::string& key, std::string_view name) {
    auto k = tree.keys.find(key);
    if (k == tree.keys.end())
        throw ERegistryException("Registry key " + Quoted(key) + " no longer exists");
    auto v = k->second.find(name);
    if (v == k->second.end())
        throw ERegistryException("Registry value " + Quoted(name) + " is missing");
    return v->second;
}

} // namespace

TRegistry::TRegistry() : TRegistry(RegistryDirectory()) {}

TRegistry::TRegistry(std::filesystem::path directory, SRegistryProbes probes)
    : directory_(std::move(directory)), probes_(std::move(probes)) {}

// A fresh file object on every call. It keeps a pointer to probes_, which lives as long as this
// registry.
CRegistryFile TRegistry::File() const {
    return CRegistryFile(directory_, &probes_);
}

// Returns a copy. Inside staging this includes the changes not yet written.
SRegTree TRegistry::Tree() const {
    return staged_ ? *staged_ : File().Load();
}

// `change` returns true only when it altered the tree. Outside staging only that case rewrites the
// file; inside a transaction it marks the staged tree for writing.
void TRegistry::Change(const std::function<bool(SRegTree&)>& change) {
    if (!staged_) {
        File().Update(change);
        return;
    }
    if (readOnly_) throw ERegistryException("The registry is only read here");
    if (change(*staged_)) stagedChanged_ = true;
}

// Nested inside a transaction, the reads see its uncommitted changes, and writes still work.
void TRegistry::Snapshot(const std::function<void()>& reads) {
    if (staged_) {
        reads();
        return;
    }
    // `tree` outlives reads(). The guard runs even when reads() throws, so staged_ never points at
    // a dead tree.
    SRegTree tree = File().Load();
    struct SUnstage {
        SRegTree*& staged;
        bool& readOnly;
        ~SUnstage() {
            staged = nullptr;
            readOnly = false;
        }
    } unstage{staged_, readOnly_};
    staged_ = &tree;
    readOnly_ = true;
    reads();
}

void TRegistry::Transaction(const std::function<void()>& changes) {
    if (staged_) {
        changes();
        return;
    }
    // Runs under the store's lock on the tree Update read. Its result decides whether the file is
    // written. An exception from changes() leaves Update to discard that tree.
    File().Update([&](SRegTree& tree) {
        struct SUnstage {
            SRegTree*& staged;
            ~SUnstage() { staged = nullptr; }
        } unstage{staged_};
        staged_ = &tree;
        stagedChanged_ = false;
        changes();
        return stagedChanged_;
    });
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = NormaliseKeyPath(key);
    // Checking without the lock first avoids a locked update when the key already exists.
    if (Tree().keys.contains(path)) {
        current_ = path;
        return true;
    }
    if (!canCreate) return false;
    Change([&](SRegTree& tree) {
        // Checked again under the lock, because another instance may have created the key
        // meanwhile. Returning false then skips the write.
        if (tree.keys.contains(path)) return false;
        // For "A\\B\\C" this adds "A" and "A\\B". try_emplace leaves existing keys and their
        // values untouched.
        for (size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1))
            tree.keys.try_emplace(path.substr(0, cut));
        tree.keys.try_emplace(path);
        return true;
    });
    current_ = path;
    return true;
}

void TRegistry::CloseKey() {
    // The empty path is the root.
    current_.clear();
}

bool TRegistry::KeyExists(std::string_view key) const {
    return Tree().keys.contains(NormaliseKeyPath(key));
}

bool TRegistry::ValueExists(std::string_view name) const {
    SRegTree tree = Tree();
    auto k = tree.keys.find(current_);
    return k != tree.keys.end() && k->second.contains(name);
}

std::int32_t TRegistry::ReadInteger(std::string_view name) const {
    // Kept as a local so the reference from FindValue stays valid.
    SRegTree tree = Tree();
    const SRegValue& value = FindValue(tree, current_, name);
    if (value.kind != SRegValue::EKind::Integer)
        throw ERegistryException("Registry value " + Quoted(name) + " is not an integer");
    return value.integer;
}

bool TRegistry::ReadBool(std::string_view name) const {
    return ReadInteger(name) != 0;
}

int TRegistry::ReadBinaryData(std::string_view name, void* buffer, int size) const {
    SRegTree tree = Tree();
    const SRegValue& value = FindValue(tree, current_, name);
    if (value.kind != SRegValue::EKind::Binary)
        throw ERegistryException("Registry value " + Quoted(name) + " is not binary data");
    // The sizes must match exactly. A stored 4 bytes read with size 8 raises.
    if (size < 0 || value.bytes.size() != static_cast<size_t>(size))
        throw ERegistryException("Registry value " + Quoted(name) + " holds " +
                                 std::to_string(value.bytes.size()) + " bytes, " +
                                 std::to_string(size) + " expected");
    // With size 0 the buffer is never touched, so it may be null.
    if (size > 0) std::memcpy(buffer, value.bytes.data(), value.bytes.size());
    return size;
}

void TRegistry::StoreValue(std::string_view name, SRegValue value) {
    Change([&](SRegTree& tree) {
        auto k = tree.keys.find(current_);
        // Raising inside the change stops the update, so nothing is written.
        if (k == tree.keys.end())
            throw ERegistryException("Registry key " + Quoted(current_) + " no longer exists");
        auto v = k->second.find(name);
        if (v == k->second.end())
            k->second.emplace(std::string(name), std::move(value));
        else
            v->second = std::move(value); // keeps the name's first spelling
        // Always true, so the file is rewritten even when the value is unchanged.
        return true;
    });
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    SRegValue stored;
    stored.integer = value;
    StoreValue(name, std::move(stored));
}

void TRegistry::WriteBool(std::string_view name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteBinaryData(std::string_view name, const void* buffer, int size) {
    // A null buffer is accepted only for size 0, which stores an empty binary value.
    if (size < 0 || (size > 0 && buffer == nullptr))
        throw ERegistryException("Invalid data for registry value " + Quoted(name));
    SRegValue stored;
    stored.kind = SRegValue::EKind::Binary;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    stored.bytes.assign(bytes, bytes + size);
    StoreValue(name, std::move(stored));
}

bool TRegistry::DeleteValue(std::string_view name) {
    bool deleted = false;
    Change([&](SRegTree& tree) {
        auto k = tree.keys.find(current_);
        // Returning false when nothing was erased spares the write.
        deleted = k != tree.keys.end() && k->second.erase(std::string(name)) > 0;
        return deleted;
    });
    return deleted;
}

bool TRegistry::DeleteKey(std::string_view key) {
    std::string path = NormaliseKeyPath(key);
    // The root cannot be deleted, since it matches every key.
    if (path.empty()) throw ERegistryException("The registry root cannot be deleted");
    bool deleted = false;
    Change([&](SRegTree& tree) {
        // current_ is left as it was. Later reads under it raise, and ValueExists gives false.
        deleted = std::erase_if(tree.keys, [&](const auto& entry) {
                      return IsSameOrBelow(entry.first, path);
                  }) > 0;
        return deleted;
    });
    return deleted;
}
