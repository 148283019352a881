// Resource calls over the module table: finding, sizing and reading entries,
// strings, enumeration, the templates that dialogs and menus are built from,
// and the class library's current resource module.
#pragma once

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceName.h"

#include <optional>

// A null module is the program's own.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The entry's bytes, valid while its module stays loaded.
const void* LockResource(HGLOBAL data);

// Copies string id as UTF-8, truncated to bufferMax - 1 bytes on a character
// boundary and terminated; answers the bytes copied (0 for a missing string).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

using ENUMRESNAMEPROC = BOOL (*)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
// Calls back with string names first, then ids ascending, until the callback
// answers FALSE. FALSE when stopped, or when the module has no such type.
BOOL EnumResourceNames(HMODULE module, LPCSTR type, ENUMRESNAMEPROC callback, LONG_PTR param);

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);
std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCSTR name);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// The current resource module when it holds the resource, else the
// program's own when it does, else the current resource module.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
