#pragma once
// Which platform the SDK believes it runs on: the phone build's, always.
namespace Vexa {

enum class EPlatform { Ios = 0, Android = 1, Windows = 2 };

namespace Utility {
inline EPlatform Platform() {
    return EPlatform::Android;
}
}  // namespace Utility

}  // namespace Vexa
