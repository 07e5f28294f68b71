#include "platform/Component.hpp"

#include "platform/GameObject.hpp"

namespace wr {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return activated_; }

}  // namespace wr
