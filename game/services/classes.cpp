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
    registerGoogleMobileAdsDemoScript(r);
    registerInter1(r);
    registerInter2(r);
    registerInter3(r);
    registerMainSceneAppOpenAd(r);
    registerReportBugs(r);
    registerMailsend(r);
    registerReviewIOS(r);
    registerTracckingStart(r);
}
} // namespace bm::game
