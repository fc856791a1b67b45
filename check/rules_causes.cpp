#include "check/launch_rules.h"

namespace brindoka {

void LinkCauses(Findings* findings) { findings->PutCausesFirst(); }

}  // namespace brindoka
