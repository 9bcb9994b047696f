# The block scene of the `peers` benchmark: a solid block of 1x1x1 cubes (mass 1, friction 0.6) five high on
# a ground, settling for SETTLE physics frames, then every cube pushed by 10 N s away from the block's foot
# for WRECK frames. Prints the wall milliseconds between physics frames, one line per phase:
#   godot settle <ms> <ms> ...
#   godot wreck <ms> <ms> ...
# The cube count is the argument after "--cubes" (600 or 2400).
extends Spatial

const SETTLE = 150
const WRECK = 250
const HIGH = 5

var cubes = []
var frame = 0
var last = 0
var settle = []
var wreck = []

func _ready():
	var count = 600
	var args = OS.get_cmdline_args()
	for i in range(args.size() - 1):
		if args[i] == "--cubes":
			count = int(args[i + 1])
	var columns = count / HIGH
	var nx = 12 if count <= 600 else 24
	var nz = columns / nx
	var material = PhysicsMaterial.new()
	material.friction = 0.6
	var ground = StaticBody.new()
	var ground_shape = CollisionShape.new()
	ground_shape.shape = BoxShape.new()
	ground_shape.shape.extents = Vector3(100, 0.5, 100)
	ground.add_child(ground_shape)
	ground.translation = Vector3(0, -0.5, 0)
	ground.physics_material_override = material
	add_child(ground)
	var box = BoxShape.new()
	box.extents = Vector3(0.5, 0.5, 0.5)
	for x in range(nx):
		for z in range(nz):
			for y in range(HIGH):
				var body = RigidBody.new()
				body.mass = 1
				body.physics_material_override = material
				var shape = CollisionShape.new()
				shape.shape = box
				body.add_child(shape)
				body.translation = Vector3(x - (nx - 1) * 0.5, y + 0.5, z - (nz - 1) * 0.5)
				add_child(body)
				cubes.append(body)

func _physics_process(_delta):
	var now = OS.get_ticks_usec()
	if frame > 0:
		var ms = (now - last) / 1000.0
		if frame <= SETTLE:
			settle.append(ms)
		else:
			wreck.append(ms)
	last = now
	frame += 1
	if frame == SETTLE + 1:
		for body in cubes:
			var away = body.translation.normalized()
			body.apply_central_impulse(away * 10)
	if frame > SETTLE + WRECK:
		print("godot settle ", PoolStringArray(settle).join(" "))
		print("godot wreck ", PoolStringArray(wreck).join(" "))
		get_tree().quit()
