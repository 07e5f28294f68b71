#pragma once
// One function per sound of the game. Each renders from nothing but its own code and seeds, so it
// returns the same samples every time it is called. The sound bank maps names to these.

#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace wr::synth {

using ClipPtr = std::shared_ptr<AudioClip>;

constexpr int kEffectRate = 44100;  // Hz of every effect and cry
constexpr int kMusicRate = 44100;   // Hz of the music loops

// Interface and rewards.
ClipPtr MakeButtonClick();
ClipPtr MakeCoinPickup();
ClipPtr MakeCheckPoint();
ClipPtr MakeWinLevel();
ClipPtr MakeStarChime();   // one star of the menu's star row
ClipPtr MakeTypeSound();   // loops
ClipPtr MakeFireWorks();   // loops

// Movement, feeding, fighting, weather.
ClipPtr MakeFootSteps();
ClipPtr MakeGrassFoot();
ClipPtr MakeEating();
ClipPtr MakeWingBeat();
ClipPtr MakeDrinking();
ClipPtr MakeClawSwipe();
ClipPtr MakeFireBreath();
ClipPtr MakeHitThud();
ClipPtr MakeWind();        // loops

// Animal voices.
ClipPtr MakeSheep();
ClipPtr MakeDeer();
ClipPtr MakeGoat();
ClipPtr MakeChicken();
ClipPtr MakeRabbit();
ClipPtr MakeZebra();
ClipPtr MakeAntelope();
ClipPtr MakeBuffalo();
ClipPtr MakeHyena();
ClipPtr MakeWarthog();
ClipPtr MakeLionRoar();

// Music loops.
ClipPtr MakeMenuMusic();
ClipPtr MakeGameplayMusic();

}  // namespace wr::synth
