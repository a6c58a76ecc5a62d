/*
 * Passes messages to the engine log with no build switch, unlike DebugWrapper. The overloads with
 * a context drop it and call the one-argument form, so each severity reaches the log in one place.
 */
#include "framework/Utility/Debug/VtLogger.h"

#include "engine/platform/Log.h"

namespace Commons::Utility::Debug {

void VtLogger::Log(std::string_view message) { engine::Log::Info(message); }
void VtLogger::LogError(std::string_view message) { engine::Log::Error(message); }
void VtLogger::LogWarning(std::string_view message) { engine::Log::Warning(message); }
void VtLogger::Log(std::string_view message, const void*) { Log(message); }
void VtLogger::LogError(std::string_view message, const void*) { LogError(message); }
void VtLogger::LogWarning(std::string_view message, const void*) { LogWarning(message); }

}  // namespace Commons::Utility::Debug
