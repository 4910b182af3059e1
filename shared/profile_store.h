// The settings file as sections of keys, and the conventions that all settings share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// The file itself. On Windows it is a profile file; tests keep it in memory.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the key is absent.
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) const = 0;
    virtual bool hasSection(std::string_view section) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view text) = 0;
    virtual void remove(std::string_view section, std::string_view key) = 0;
    virtual void removeSection(std::string_view section) = 0;
};

class SettingsSection {
public:
    SettingsSection(SettingsStore& store, std::string name) : store_(&store), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    SettingsStore& store() const { return *store_; }
    bool exists() const { return store_->hasSection(name_); }
    bool has(std::string_view key) const { return store_->read(name_, key).has_value(); }

    std::optional<std::string> find(std::string_view key) const { return store_->read(name_, key); }
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    // At most that many characters.
    std::string text(std::string_view key, std::string_view fallback, std::size_t longest) const;
    // The number that the value begins with; the fallback when it is absent or begins with none.
    int number(std::string_view key, int fallback) const;
    // Only the word "On", in any case, is on.
    bool onOff(std::string_view key, bool fallback) const;

    void write(std::string_view key, std::string_view text) const;
    void write(std::string_view key, int number) const;
    void writeOnOff(std::string_view key, bool on) const;

    // These delete the key when the value is the default; texts are compared ignoring case.
    void writeUnlessDefault(std::string_view key, std::string_view text, std::string_view standard) const;
    void writeUnlessDefault(std::string_view key, int number, int standard) const;
    void writeOnOffUnlessDefault(std::string_view key, bool on, bool standard) const;

    void remove(std::string_view key) const { store_->remove(name_, key); }
    void removeSection() const { store_->removeSection(name_); }

private:
    SettingsStore* store_;
    std::string name_;
};

bool IsOnWord(std::string_view text);
std::string_view OnOffWord(bool on);

}  // namespace vantro
