#pragma once

#include <string>

// What differs between platforms when a host loads a module: opening and closing the shared
// library, finding a symbol, and the names and signatures of the module's entry and exit functions.
// One source file per platform implements it.
namespace vst3host::platformLibrary
{
void* open (const std::string& path, std::string& error);
void close (void* handle);
void* findSymbol (void* handle, const char* name);

extern const char* const entryFunctionName;
extern const char* const exitFunctionName;

// Calls the entry function found under entryFunctionName; true when the module accepted.
bool callEntry (void* entryFunction, void* handle);
} // namespace vst3host::platformLibrary
