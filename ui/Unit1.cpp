void sorabelPlaceholder() {}
