// The add-on's entry points for the host's add-on protocol. The host reaches
// them through the callbacks GetExportedFuncAddrs hands out (HostApi.h).
#pragma once

#include "HostApi.h"

// Resource ids of the add-on's registration.
constexpr int16_t kAddOnInfoStrings = 32000;
constexpr int16_t kMenuStrings = 32500;
constexpr int16_t kMenuPromptStrings = 32520;

// Fills the add-on's name and description; 1: an ordinary add-on.
int32_t CheckEnvironment(ApiEnvironment* env);
ApiErr RegisterInterface();
ApiErr Initialize(void* context);
ApiErr FreeData();

// Runs menu item 1 to 11 inside an undoable session.
ApiErr MenuCommandHandler(const ApiMenuParams* params);
