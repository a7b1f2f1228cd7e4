#pragma once

#include "platform/runtime/files/IniFile.h"

#include <QString>

// One value of the settings file: its section, its key and what reading a missing one gives.
template <typename T> struct SettingKey {
    const char *section;
    const char *key;
    T fallback;
};

// Every value the program keeps between runs; the window, the runner and the tests name them
// only through these keys.
namespace Setting {
inline constexpr SettingKey<int> top{"form", "top", 10};
inline constexpr SettingKey<int> left{"form", "left", 10};
inline constexpr SettingKey<int> height{"form", "height", 500};
inline constexpr SettingKey<int> width{"form", "width", 700};
inline constexpr SettingKey<int> maximized{"form", "maximized", 0};
inline constexpr SettingKey<int> openMode{"filOrZipMode", "filOrZip", 0};
inline constexpr SettingKey<const char *> openPath{"filOrZipMode", "zipFilMei", ""};
inline constexpr SettingKey<int> fitMode{"view", "fitMode", 0};
// Written when the user chooses an order, so a file that never had it stays as it was.
inline constexpr SettingKey<int> pageOrder{"view", "pageOrder", 0};
} // namespace Setting

// The settings file, read and written one typed value at a time. Like the file under it, every
// read looks at the disk afresh and every write reaches it before returning (a failed write
// throws the file's Failure).
class SettingsStore {
public:
    explicit SettingsStore(const QString &fileName) : ini_(fileName) {}

    int read(const SettingKey<int> &key) const;
    QString read(const SettingKey<const char *> &key) const;
    void write(const SettingKey<int> &key, int value);
    void write(const SettingKey<const char *> &key, const QString &value);

private:
    IniFile ini_;
};
