#include "settings/SettingsStore.h"

namespace {
template <typename T> QString section(const SettingKey<T> &key)
{
    return QString::fromLatin1(key.section);
}
template <typename T> QString name(const SettingKey<T> &key)
{
    return QString::fromLatin1(key.key);
}
} // namespace

int SettingsStore::read(const SettingKey<int> &key) const
{
    return ini_.ReadInteger(section(key), name(key), key.fallback);
}

QString SettingsStore::read(const SettingKey<const char *> &key) const
{
    return ini_.ReadString(section(key), name(key), QString::fromUtf8(key.fallback));
}

void SettingsStore::write(const SettingKey<int> &key, int value)
{
    ini_.WriteInteger(section(key), name(key), value);
}

void SettingsStore::write(const SettingKey<const char *> &key, const QString &value)
{
    ini_.WriteString(section(key), name(key), value);
}
