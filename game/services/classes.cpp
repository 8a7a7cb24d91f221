/*
 * Adds the service classes that scenes can hold to the registry. The shared base of the three
 * interstitials is abstract and comes in through them; AppOpenAdManager is no scene class, as the
 * engine keeps it.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/services/GoogleMobileAdsDemoScript.h"
#include "game/services/MainSceneAppOpenAd.h"
#include "game/services/ReportBugs.h"
#include "game/services/TracckingStart.h"
#include "game/services/inter1.h"
#include "game/services/inter2.h"
#include "game/services/inter3.h"
#include "game/services/mailsend.h"
#include "game/services/reviewIOS.h"

namespace bm::game {
void registerServiceClasses(Registry& r) {
    r.add<GoogleMobileAdsDemoScript>();
    r.add<inter1>();
    r.add<inter2>();
    r.add<inter3>();
    r.add<MainSceneAppOpenAd>();
    r.add<ReportBugs>();
    r.add<mailsend>();
    r.add<reviewIOS>();
    r.add<TracckingStart>();
}
} // namespace bm::game
