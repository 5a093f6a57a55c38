// Declarations of the engine's scene and picture types, for headers that only name them (through
// pointers and references) and need not bring in their definitions.
#pragma once

namespace vel {

class Image;
class Label;
class Layer;
class LayerColor;
class Node;
class ParticleSystem;
class ProgressTimer;
class RenderTexture;
class Scene;
class ScrollView;
class Sprite;
class Texture2D;
class Touch;
struct SceneSwitchEvent;

}  // namespace vel
