#pragma once
// The kick meter as it stands in an arena: a gauge at the right edge of the screen, the pin that
// swings along it, the power label; the meter's script on the root.
namespace kd {
class Engine;
}
class Meterpinscript;

namespace kd::content {

Meterpinscript& buildKickMeter(Engine& engine);

}  // namespace kd::content
