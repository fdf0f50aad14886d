#pragma once

namespace engine {
class TypeRegistry;
}

// The service managers, the reminders and the services' UI (ad card, banner, review panel).
void registerServicesZumTypes(engine::TypeRegistry& types);
