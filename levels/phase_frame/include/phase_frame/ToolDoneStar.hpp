// The tool-done star: when a tool's whole task is done, the star system ("effect_ star1.plist")
// restarts and "progress_bar.mp3" plays.
#pragma once

namespace vel {
class ParticleSystem;
}

namespace phase {

void toolDoneStar(vel::ParticleSystem* star);

}  // namespace phase
