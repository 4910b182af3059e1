// The base of the 3270, 5250 and VT configuration objects. Their plain properties go through the
// configuration table (config_properties.cpp), which binds each to its profile key; the members with
// parameters are here. A member shared by several classes acts the same in each.
#pragma once

#include "config/automation/object_base.h"

namespace vantro::automation {

enum class ConfigProperty;

class ConfigObject : public SessionObject {
public:
    explicit ConfigObject(const Session& session) : SessionObject(session) {}

protected:
    VARIANT_BOOL getSwitch(ConfigProperty property) const;
    void putSwitch(ConfigProperty property, VARIANT_BOOL value);
    short getNumber(ConfigProperty property) const;
    void putNumber(ConfigProperty property, short value);
    BSTR getText(ConfigProperty property) const;
    void putText(ConfigProperty property, BSTR value);

    void TabStop(short column);
    void ClearAllTabStops();
    short get_HostFGColor(short entry) const;
    short get_HostBGColor(short entry) const;
    void HostColor(short entry, short foreground, short background);
    void LoadProfile(BSTR name);
    void SaveProfile(BSTR name);
};

// Every property of the table, for tests that walk it.
bool HasConfigBinding(ConfigProperty property);

}  // namespace vantro::automation
