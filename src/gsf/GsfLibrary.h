#pragma once

namespace calvenne::gsf {

// Readies libgsf for use from any thread. Safe to call from every thread, as
// often as wanted; the work is done once.
//
// libgsf registers each of its GObject types the first time it is used, and
// that registration is not thread-safe: two readers starting at once on two
// threads can both register a type and crash. Registering every type the
// readers and the .doc writer use up front, under one std::call_once, takes
// that race away.
// Its warnings about damaged containers are kept off standard error too: the
// readers turn a damaged container into an error that says what is wrong.
void prepareGsf();

} // namespace calvenne::gsf
