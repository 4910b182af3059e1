#include "shared/system_settings.h"

namespace vantro {

SystemSettings& Settings() {
    static SystemSettings settings;
    return settings;
}

}  // namespace vantro
