/*
 * Registers the service components with the engine's type registry, each one listed here under its
 * own class name. The managers, the reminders and the test panel are registered directly, and the
 * ad and review types through functions of their own modules.
 */
#include "services/zum/ServicesZumTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/GameObjectTemplates.h"
#include "engine/core/TypeRegistry.h"
#include "services/ads/AdCard.h"
#include "services/notifications/GameNotificationsManager.h"
#include "services/review/ReviewService.h"
#include "services/zum/OfflineNotify.h"
#include "services/zum/ServicesTestPanel.h"
#include "services/zum/ZUMAdjust.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

void registerServicesZumTypes(engine::TypeRegistry& t) {
  t.component<ZUMManager>("ZUMManager");
  t.component<ZUMFirebaseManager>("ZUMFirebaseManager");
  t.component<ZUMAdsManager>("ZUMAdsManager");
  t.component<ZUMAdjust>("ZUMAdjust");
  t.component<OfflineNotify>("OfflineNotify");
  t.component<ServicesTestPanel>("ServicesTestPanel");
  t.component<Runner::Services::GameNotificationsManager>("GameNotificationsManager");
  // A new review component belongs in registerReviewTypes, which already adds ReviewPanel, and not
  // in this list.
  Runner::Services::registerAdTypes(t);
  Runner::Services::registerReviewTypes(t);
}
