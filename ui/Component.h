#pragma once
// The roots of the class hierarchy: TObject, and TComponent, which has a
// name and an owner that destroys it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TObject {
  public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
  public:
    // The owner (may be null) destroys this component with itself.
    explicit TComponent(TComponent* owner);
    // Destroys the owned components, the last created first.
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    // The owned component of that name (ASCII case ignored), or null.
    TComponent* FindComponent(std::string_view name) const;

    // Expires when this component is destroyed: lets code that runs after
    // an event handler find out whether the handler destroyed its sender.
    std::weak_ptr<char> LifeToken() const { return life_; }

    // Sets one property from its text in a form definition. Returns false
    // when this class has no property of that name. Throws Exception for a
    // value that does not fit the property.
    virtual bool SetProperty(std::string_view name, std::string_view value);

  protected:
    void DestroyComponents();

  private:
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

} // namespace ui
