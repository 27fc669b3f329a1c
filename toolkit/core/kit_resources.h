// The program's compiled resources as the kit sees them.
#pragma once

#include "toolkit/core/resource.h"

// Installs the program's resources (dialog templates, menus, string tables); null removes them.
void SetResourceSet(const ResourceSet* resources);
const ResourceSet* CurrentResourceSet();

const DialogTemplate* FindDialogTemplate(const char* name);
const MenuTemplate* FindMenuTemplate(const char* name);
// Copies string `id` into the buffer (at most size - 1 characters); returns the length, 0 when absent.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
