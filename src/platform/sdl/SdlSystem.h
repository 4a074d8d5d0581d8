#pragma once
// Starts SDL and its image, font and sound libraries for the life of the object (several may
// live at once; the libraries stop with the last). Headless runs use SDL's dummy video and
// audio drivers, so no display or sound card is needed. Sound that cannot start is logged and
// left off; the rest of the game does not depend on it.
namespace wl {

class SdlSystem {
  public:
    explicit SdlSystem(bool headless);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool Ok() const { return ok_; }  // video, fonts and images are ready
    bool AudioOk() const { return audio_; }
    bool Headless() const { return headless_; }

  private:
    bool ok_ = false;
    bool video_ = false;
    bool audio_ = false;
    bool headless_ = false;
    bool ttf_ = false;
    bool img_ = false;
    int mixFlags_ = 0;
};

}  // namespace wl
