#pragma once
// The one place where an engine gets its standard systems, those that take no settings: the render
// settings, audio, input and UI, physics and photo capture. Systems that take settings are installed beside
// it where a program sets itself up: `Services::install` (preferences and data folder),
// `HttpService::install` (a client), `Advertising::install` (a service). `of()` only finds a system.

namespace rubble {

class Engine;

void installStandardSystems(Engine& engine);

}  // namespace rubble
