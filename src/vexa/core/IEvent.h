#pragma once
// Marker base of the SDK's event records. Records are small value types,
// copied into each handler.
namespace Vexa {

struct IEvent {};

}  // namespace Vexa
